#pragma once
// The edit cycle of a list screen: the rows of a small table in a list box, the row chosen in the
// list shown in entry fields and edited between "新增"/"修改" and "儲存"/"取消". Like RecordCycle
// this holds the state the view draws and has one method per event; each screen derives from it,
// gives its fields in a ListScreenSpec and overrides the hooks.

#include <map>
#include <string>
#include <vector>

#include "forms/main_table.h"
#include "forms/record_cycle.h"
#include "platform/ui/dialogs.h"

namespace go::forms {

struct ListScreenSpec {
    std::vector<std::string> fields;  // entry fields in tab order
    std::vector<RequiredField> required;
    // The business-category screen also has the four navigation buttons, and "新增"/"修改"
    // disable every button there.
    bool hasNavigation = false;
    ui::Message deleteQuestion{"您確定要刪除此筆記錄?", "刪除紀錄", ui::Icon::Question,
                               ui::Buttons::YesNo, ui::Answer::No};
};

struct ListEntry {
    uint32_t recno = 0;
    std::string text;  // Big5, as the list shows it
};

class ListCycle {
public:
    ListCycle(MainTable& table, ui::Dialogs& dialogs, ListScreenSpec spec);
    virtual ~ListCycle() = default;
    ListCycle(const ListCycle&) = delete;
    ListCycle& operator=(const ListCycle&) = delete;

    void open();
    // The user chose entry `index` of the list.
    void choose(int index);
    void append();
    void modify();
    SaveOutcome save();
    void cancel();
    void remove();
    void first();
    void prev();
    void next();
    void bottom();
    void edit(const std::string& field, const std::string& value);
    // The event of a button of the screen (回主畫面 is the view's own).
    void press(Button b);

    Mode mode() const { return m_mode; }
    bool isNewRow() const { return m_newRow; }
    bool enabled(Button b) const;
    bool visible(Button b) const;
    bool fieldEnabled(const std::string& field) const;
    bool listEnabled() const { return m_mode == Mode::Browse; }
    const std::string& focus() const { return m_focus; }
    const std::vector<ListEntry>& entries() const { return m_entries; }
    // Index of the current row in entries(), or -1.
    int currentIndex() const;
    std::string shown(const std::string& field) const;
    MainTable& table() { return m_table; }
    const MainTable& table() const { return m_table; }

protected:
    // The list text of the current row; by default the first field.
    virtual std::string listText() const;
    virtual bool checkSave() { return true; }
    virtual void beforeWrite() {}
    virtual void afterWrite() {}
    // After the standard button rules, for screens with rules of their own.
    virtual void adjustButtons() {}
    void setEnabled(Button b, bool on);
    void setFocus(std::string f) { m_focus = std::move(f); }
    ui::Dialogs& dialogs() { return m_dialogs; }
    // Rebuilds the list from the table, keeping the current row.
    void rebuild();

private:
    void browseButtons();
    void editButtons();
    void backToBrowse();

    MainTable& m_table;
    ui::Dialogs& m_dialogs;
    ListScreenSpec m_spec;
    Mode m_mode = Mode::Browse;
    bool m_newRow = false;
    std::map<Button, bool> m_enabled;
    std::string m_focus;
    std::vector<ListEntry> m_entries;
};

}  // namespace go::forms
