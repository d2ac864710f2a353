#pragma once
// The edit cycle of a list screen: the rows of a small table in a list box, the row chosen in the
// list shown in entry fields and edited between "新增"/"修改" and "儲存"/"取消". On the shared edit
// cycle, this holds the list and the button rules of the list screens; each screen derives from
// it, gives its fields in a ListScreenSpec and overrides the hooks.

#include <string>
#include <vector>

#include "forms/edit_cycle.h"
#include "forms/main_table.h"
#include "platform/ui/dialogs.h"

namespace go::forms {

// The first of `fields` gets the focus after "新增" and "修改".
struct ListScreenSpec : EditSpec {
    // The business-category screen also has the four navigation buttons, and "新增"/"修改"
    // disable every button there.
    bool hasNavigation = false;
};

struct ListEntry {
    uint32_t recno = 0;
    std::string text;  // Big5, as the list shows it
};

class ListCycle : public EditCycle {
public:
    ListCycle(MainTable& table, ui::Dialogs& dialogs, ListScreenSpec spec);

    // The user chose entry `index` of the list.
    void choose(int index);
    void edit(const std::string& field, const std::string& value);

    bool enabled(Button b) const override;
    bool visible(Button b) const;
    bool fieldEnabled(const std::string& field) const;
    bool listEnabled() const { return mode() == Mode::Browse; }
    const std::vector<ListEntry>& entries() const { return m_entries; }
    // Index of the current row in entries(), or -1.
    int currentIndex() const;
    std::string shown(const std::string& field) const;

protected:
    // The list text of the current row; by default the first field.
    virtual std::string listText() const;
    // After the standard button rules, for screens with rules of their own.
    virtual void adjustButtons() {}
    // Rebuilds the list from the table, keeping the current row. The errors of the moves; the
    // list then holds the rows read so far.
    Status rebuild();

private:
    const EditSpec& editSpec() const override { return m_spec; }
    void browseButtons() override;
    void editButtons() override;
    void editStarted() override;
    void browseStarted() override;

    ListScreenSpec m_spec;
    std::vector<ListEntry> m_entries;
};

}  // namespace go::forms
