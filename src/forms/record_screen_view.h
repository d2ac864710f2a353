#pragma once
// The view of a record screen: the buttons of the edit cycle in a bar, the entry and memo fields a
// screen binds by field name, and a redraw from the RecordCycle after every event. Screens derive
// from it, lay out their fields and call bindField() or bindMemo() for each; they add nothing about
// enabled states, which come from the controller. The habits of data entry live here for every
// record screen: Enter moves on from an entry field, Esc is 取消 while editing, the buttons have
// access keys, and leaving a field toward 取消 runs no check.

#include <QWidget>
#include <map>
#include <string>

#include "forms/editing_view.h"
#include "forms/record_cycle.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/memo_entry.h"
#include "platform/ui/screen_window.h"

class QPushButton;
class QHBoxLayout;
class QLabel;

namespace go::forms {

class RecordScreenView : public ui::ScreenWindow, public EditingView {
    Q_OBJECT
public:
    RecordScreenView(QString id, QString caption, RecordCycle& cycle, QWidget* parent = nullptr);

    // A bar with the cycle's buttons in two rows, with their access keys; the screen places it.
    QWidget* buttonBar();
    // Puts a screen's own button in the bar after the editing buttons; it keeps its place when
    // hidden.
    void addBarButton(QPushButton* button);
    // Binds an entry to a field of the main table: edits go to the controller, leaving it runs
    // the controller's check, and every redraw shows the field's value and enabled state.
    void bindField(const std::string& field, ui::MaskedEntry* entry);
    // The same for a memo field.
    void bindMemo(const std::string& field, ui::MemoEntry* memo);
    ui::MaskedEntry* entry(const std::string& field) const;
    ui::MemoEntry* memo(const std::string& field) const;
    // The entry or memo bound to `field`, or nullptr.
    QWidget* fieldWidget(const std::string& field) const;
    QPushButton* button(Button b) const;

    // Draws everything from the controller.
    void redraw();

    EditHolder& editHolder() override { return m_cycle; }
    void showController() override;

protected:
    // For the screen's own widgets, after the standard redraw.
    virtual void redrawExtra() {}
    // The widget that stands for the controller's focus target: a field's entry or memo, or the
    // append or save button. A screen with targets of its own adds them.
    virtual QWidget* focusTarget(const std::string& target) const;
    // A target that is no widget (the phrase list shown for its field); true when the screen
    // took it.
    virtual bool applyOwnFocus(const std::string& target) {
        (void)target;
        return false;
    }
    // Puts the focus where the controller says.
    void applyFocus();
    // Redraws everything and puts the focus where the controller says.
    void after() {
        redraw();
        applyFocus();
    }
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    RecordCycle& cycle() { return m_cycle; }

private:
    void run(Button b);
    void fitDateEntry(const std::string& field);
    template <class Widget>
    void connectEdits(const std::string& field, Widget* widget);
    // The field whose entry or memo is `widget`, or empty.
    std::string boundField(const QObject* widget) const;

    RecordCycle& m_cycle;
    std::map<Button, QPushButton*> m_buttons;
    QHBoxLayout* m_extraButtons = nullptr;
    QLabel* m_place = nullptr;  // 第 n 筆 / 共 N 筆
    std::map<std::string, ui::MaskedEntry*> m_fields;
    std::map<std::string, ui::MemoEntry*> m_memos;
    bool m_redrawing = false;
};

}  // namespace go::forms
