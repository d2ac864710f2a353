#pragma once
// What the record and list cycles share: the browse and edit states over a MainTable, the
// enabled flags of the buttons, the focus, and the events that every screen handles alike
// (navigation, "新增", "修改", "儲存", "取消", "刪除" and the dispatch of a button to them).
// A cycle derives from it, sets its buttons and says what starting an edit means for its fields;
// the screens derive from the cycles and override the hooks.
//
// A table operation that fails shows its message in the stop box and leaves the screen where it
// was: a failed move keeps the row shown, a failed write keeps the edit open.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "forms/button.h"
#include "forms/main_table.h"
#include "forms/unsaved_edits.h"
#include "platform/ui/dialogs.h"

namespace go::forms {

enum class Mode { Browse, Edit };

struct RequiredField {
    std::string field;
    std::string message;  // shown when the field is blank
};

// The parts of a screen's spec that the shared events read.
struct EditSpec {
    // Entry fields in tab order.
    std::vector<std::string> fields;
    // Checked in this order on "儲存".
    std::vector<RequiredField> required;
    ui::Message deleteQuestion{"您確定要刪除此筆記錄?", "刪除紀錄", ui::Icon::Question,
                               ui::Buttons::YesNo, ui::Answer::No};
};

class EditCycle : public EditHolder {
public:
    EditCycle(MainTable& table, ui::Dialogs& dialogs) : m_table(table), m_dialogs(dialogs) {}
    ~EditCycle() override = default;
    EditCycle(const EditCycle&) = delete;
    EditCycle& operator=(const EditCycle&) = delete;

    // Opening: the browse state on the first row.
    void open();

    // Events. Each does nothing unless the cycle is in the state and the button enabled for it.
    void first();
    void prev();
    void next();
    void bottom();
    void append();
    void modify();
    SaveOutcome save();
    void cancel();
    void remove();
    // The event of a button (search, print and return are the screen's own).
    void press(Button b);
    // A move from outside the screen: a browse screen that closes makes row `recno` current.
    // Honoured only in the browse state; while the screen is editing it is refused with a message
    // and nothing moves, since the move would write the edited row without its save checks. True
    // when the row is shown.
    bool moveFromOutside(uint32_t recno);

    // An open edit for the program's exit: the edit state, "儲存" and "取消".
    bool editing() const override { return m_mode == Mode::Edit; }
    SaveOutcome saveEdit() override { return save(); }
    void discardEdit() override { cancel(); }

    // State for the view.
    Mode mode() const { return m_mode; }
    bool isNewRow() const { return m_newRow; }
    virtual bool enabled(Button b) const;
    const std::string& focus() const { return m_focus; }
    // Counts redisplays, so a view knows when to redraw everything.
    int redisplays() const { return m_redisplays; }
    MainTable& table() { return m_table; }
    const MainTable& table() const { return m_table; }

protected:
    virtual const EditSpec& editSpec() const = 0;
    // The enabled flags of the browse and of the edit state, set through setEnabled().
    virtual void browseButtons() = 0;
    virtual void editButtons() = 0;
    // "新增" or "修改" has put the cycle in the edit state (isNewRow() tells which): defaults,
    // redisplay and focus.
    virtual void editStarted() = 0;
    // The cycle is back in the browse state (opened, saved, cancelled, deleted), before its
    // buttons are set.
    virtual void browseStarted() {}
    // Whether a required field counts as blank, and the box that says it is.
    virtual bool isBlank(const std::string& field) const;
    virtual void refuseBlank(const RequiredField& r);

    // Hooks for the screens. Defaults do nothing / accept.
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

    void setEnabled(Button b, bool on) { m_enabled[b] = on; }
    void setFocus(std::string field) { m_focus = std::move(field); }
    ui::Dialogs& dialogs() { return m_dialogs; }
    // Puts a value into the buffer of the current row; a value the field refuses is shown in the
    // stop box and the result is false.
    bool putField(std::string_view field, std::string_view value);
    // Runs `move` on the table. When it fails, the pointer goes back to the row it was on, the
    // failure is shown in the stop box and the result is false.
    bool moveTable(const std::function<Status()>& move);
    void redisplay();

private:
    bool canMove(Button b) const;
    void enterEdit(bool newRow);
    void backToBrowse();
    void showBrowse();

    MainTable& m_table;
    ui::Dialogs& m_dialogs;
    Mode m_mode = Mode::Browse;
    bool m_newRow = false;
    std::map<Button, bool> m_enabled;
    std::string m_focus;
    int m_redisplays = 0;
};

}  // namespace go::forms
