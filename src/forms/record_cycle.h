#pragma once
// The edit cycle of a record screen: one row of the main table shown read-only, navigation, and
// changes only between "新增"/"修改" and "儲存"/"取消". This controller holds the state that the
// view draws (mode, enabled and visible flags of every button, enabled fields, the focus) and has
// one method per user event. Each screen derives from it, gives its fields and checks in a
// RecordScreenSpec, and overrides the hooks for its defaults, extra checks and deviations.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/roc_date.h"
#include "forms/date_field.h"
#include "forms/main_table.h"
#include "platform/ui/dialogs.h"

namespace go::forms {

enum class Button {
    First,
    Prev,
    Next,
    Bottom,
    Append,
    Modify,
    Delete,
    Save,
    Cancel,
    Search,
    Print,
    Return
};
enum class Mode { Browse, Edit };

struct RequiredField {
    std::string field;
    std::string message;  // shown when the field is blank
};

struct RecordScreenSpec {
    // Entry fields in tab order; the first one gets the focus after "新增".
    std::vector<std::string> fields;
    // Fields that stay read-only in the edit state.
    std::set<std::string> readOnly;
    // Fields that hold ROC date text; the first of them gets today as its default on "新增".
    std::vector<std::string> dateFields;
    bool defaultDateToday = true;
    // Date fields that are not checked when the focus leaves them.
    std::set<std::string> uncheckedDates;
    // The mask of a date field while dates are typed with three year digits.
    std::string threeDigitDateMask = "999/99/99";
    // Where the focus goes after "新增" (the first field when empty).
    std::string appendFocus;
    // Where the focus goes after "修改" (the first field when empty).
    std::string modifyFocus;
    // Checked in this order on "儲存".
    std::vector<RequiredField> required;
    bool hasSearch = true;
    bool hasPrint = false;
    bool printVisible = true;
    ui::Message deleteQuestion{"您確定要刪除此筆記錄?", "刪除紀錄", ui::Icon::Question,
                               ui::Buttons::YesNo, ui::Answer::No};
};

// What became of a "儲存".
enum class SaveOutcome { Saved, Refused };

class RecordCycle {
public:
    RecordCycle(MainTable& table, ui::Dialogs& dialogs, const data::Clock& clock,
                RecordScreenSpec spec);
    virtual ~RecordCycle() = default;
    RecordCycle(const RecordCycle&) = delete;
    RecordCycle& operator=(const RecordCycle&) = delete;

    // Opening: buttons for the browse state (or the empty state), fields disabled, first row.
    void open();

    // Events.
    void first();
    void prev();
    void next();
    void bottom();
    void append();
    void modify();
    SaveOutcome save();
    void cancel();
    void remove();
    // The screen became the active window again: redisplay the current row.
    void activated();
    // The user typed into a field (the text as shown, in the field's current form).
    void edit(const std::string& field, const std::string& shown);
    // The focus leaves a field. Returns false when the field refused its value (focus kept).
    bool leave(const std::string& field);

    // State for the view.
    Mode mode() const { return m_mode; }
    bool isNewRow() const { return m_newRow; }
    bool enabled(Button b) const;
    bool visible(Button b) const;
    bool fieldEnabled(const std::string& field) const;
    bool selectorEnabled() const { return m_mode == Mode::Browse; }
    const std::string& focus() const { return m_focus; }
    // The text a field shows: its stored bytes, a date field in its current form.
    virtual std::string shown(const std::string& field) const;
    DateForm dateForm() const { return m_dateForm; }
    // Counts redisplays, so a view knows when to redraw everything.
    int redisplays() const { return m_redisplays; }
    const RecordScreenSpec& spec() const { return m_spec; }
    MainTable& table() { return m_table; }
    const MainTable& table() const { return m_table; }

protected:
    // Hooks. Defaults do nothing / accept.
    virtual void fillDefaults() {}
    // On "修改", before the row is redisplayed for editing.
    virtual void startModify() {}
    // Extra save checks after the required fields; show a message, set the focus and return false
    // to refuse.
    virtual bool checkSave() { return true; }
    // Just before the row is written.
    virtual void beforeWrite() {}
    // After a successful write, a cancel or a delete.
    virtual void afterWrite() {}
    // After a cancel, just before afterWrite().
    virtual void cancelled() {}
    // After every move and redisplay, to refresh row-dependent lists.
    virtual void rowShown() {}
    // Leaving a field other than a date field; return false to refuse (focus kept).
    virtual bool leaveField(const std::string& field) {
        (void)field;
        return true;
    }

    void setFocus(std::string field) { m_focus = std::move(field); }
    ui::Dialogs& dialogs() { return m_dialogs; }
    const data::Clock& clock() const { return m_clock; }
    bool isDateField(const std::string& field) const;
    // Shows a box with the exclamation icon and "注意", as the record screens do.
    void warn(const std::string& text);

private:
    void setBrowseButtons();
    void setEditButtons();
    void enterEdit();
    void leaveEdit();
    void redisplay();

    MainTable& m_table;
    ui::Dialogs& m_dialogs;
    const data::Clock& m_clock;
    RecordScreenSpec m_spec;
    Mode m_mode = Mode::Browse;
    bool m_newRow = false;
    DateForm m_dateForm = DateForm::ThreeDigitYear;
    std::map<Button, bool> m_enabled;
    std::string m_focus;
    int m_redisplays = 0;
};

// The buttons of every record screen, in the order they stand.
const std::vector<Button>& allButtons();
// "第一筆" ... "回主畫面".
const char* captionOf(Button b);

}  // namespace go::forms
