#pragma once
// The catalogue screen `citem` ("公會名稱建立作業"): the association kinds in one list, the
// associations of the chosen kind in another, and the list edit cycle on the association rows.
// Saving a new association gives it the next association code and creates its six tables; when
// files are in the way of that code, the next free code is offered instead.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/association_selector.h"
#include "forms/list_cycle.h"

namespace go::utilities {

// What the screen needs of the catalogue tables.
class CatalogueAccess {
public:
    virtual ~CatalogueAccess() = default;
    // The kinds (citem) in the order of their tag.
    virtual std::vector<data::KindRow> kinds() = 0;
    // The associations (citem1), buffered, filtered to the kind last given to filterKind().
    virtual forms::MainTable& associations() = 0;
    // Filters the associations to a kind and moves to the first of them; the errors of the move.
    virtual Status filterKind(const std::string& itemNo) = 0;
    // The code of every written, undeleted association row, all kinds.
    virtual std::vector<std::string> allCodes() = 0;
    // True when files of the six tables of `code` are already in the data directory.
    virtual bool tablesInTheWay(const std::string& code, const std::string& kind) = 0;
    // Creates the six tables of a new association; changes nothing when it fails.
    virtual Status createTables(const std::string& code, const std::string& kind) = 0;
};

class CatalogueScreen : public forms::ListCycle {
public:
    CatalogueScreen(CatalogueAccess& access, ui::Dialogs& dialogs);

    void open();
    // The user chose kind `index` of the kind list.
    void chooseKind(int index);
    const std::vector<data::KindRow>& kindList() const { return m_kinds; }
    int currentKind() const { return m_kind; }
    bool kindListEnabled() const { return listEnabled(); }

    static const std::vector<std::string>& entryFields();

protected:
    std::string listText() const override;
    bool checkSave() override;
    // The code a new association of `kind` is saved under, or empty when it is refused.
    std::optional<std::string> codeForNew(const std::string& kind);
    void adjustButtons() override;

private:
    CatalogueAccess& m_access;
    std::vector<data::KindRow> m_kinds;
    int m_kind = -1;
};

// A name counts as blank when its first 20 bytes are blanks.
bool catalogueNameBlank(std::string_view name);

}  // namespace go::utilities
