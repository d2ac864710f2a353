#pragma once
// The edit cycle of a record screen: one row of the main table shown read-only, navigation, and
// changes only between "新增"/"修改" and "儲存"/"取消". On the shared edit cycle, this controller
// holds the state that the view draws (mode, enabled and visible flags of every button, enabled
// fields, date forms, the focus) and has one method per user event. Each screen derives from it,
// gives its fields and checks in a RecordScreenSpec, and overrides the hooks for its defaults,
// extra checks and deviations.

#include <set>
#include <string>
#include <vector>

#include "data/roc_date.h"
#include "forms/date_field.h"
#include "forms/edit_cycle.h"
#include "forms/main_table.h"
#include "platform/ui/dialogs.h"

namespace go::forms {

// The first of `fields` gets the focus after "新增" unless appendFocus names another.
struct RecordScreenSpec : EditSpec {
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
    bool hasSearch = true;
    bool hasPrint = false;
    bool printVisible = true;
};

// Where the focus goes when it leaves a field.
enum class Leaving { Onward, ToCancel };

class RecordCycle : public EditCycle {
public:
    RecordCycle(MainTable& table, ui::Dialogs& dialogs, const data::Clock& clock,
                RecordScreenSpec spec);

    // Events beyond the shared ones.
    // The screen became the active window again: redisplay the current row.
    void activated();
    // The user typed into a field (the text as shown, in the field's current form).
    void edit(const std::string& field, const std::string& shown);
    // The focus leaves a field. Returns false when the field refused its value (focus kept).
    // Leaving toward "取消" runs no check: the row is about to be reverted.
    bool leave(const std::string& field, Leaving toward = Leaving::Onward);

    // State for the view.
    bool enabled(Button b) const override;
    bool visible(Button b) const;
    bool fieldEnabled(const std::string& field) const;
    bool selectorEnabled() const { return mode() == Mode::Browse; }
    // The text a field shows: its stored bytes, a date field in its current form.
    virtual std::string shown(const std::string& field) const;
    DateForm dateForm() const { return m_dateForm; }
    // Where the screen stands among the rows (UTF-8): "第 3 筆 / 共 120 筆", "新增 / 共 120 筆"
    // while adding, "共 0 筆" on an empty table.
    std::string placeText() const;
    const RecordScreenSpec& spec() const { return m_spec; }

protected:
    // Hooks. Defaults do nothing / accept.
    // On "新增", after the default date.
    virtual void fillDefaults() {}
    // On "修改", before the row is redisplayed for editing.
    virtual void startModify() {}
    // After a typed value was put into the buffer of `field`.
    virtual void edited(const std::string& field) { (void)field; }
    // Leaving a field other than a date field; return false to refuse (focus kept).
    virtual bool leaveField(const std::string& field) {
        (void)field;
        return true;
    }
    // A date field was left holding an accepted date (in normal form, or only its separators).
    virtual void dateAccepted(const std::string& field) { (void)field; }

    const data::Clock& clock() const { return m_clock; }
    bool isDateField(const std::string& field) const;
    // Shows a box with the exclamation icon and "注意", as the record screens do.
    void warn(const std::string& text);

private:
    const EditSpec& editSpec() const override { return m_spec; }
    void browseButtons() override;
    void editButtons() override;
    void editStarted() override;
    void browseStarted() override;
    bool isBlank(const std::string& field) const override;
    void refuseBlank(const RequiredField& r) override;

    const data::Clock& m_clock;
    RecordScreenSpec m_spec;
    DateForm m_dateForm = DateForm::ThreeDigitYear;
};

}  // namespace go::forms
