/*
 * Walks a live member screen through its states by clicking its real buttons and sending it focus
 * and key events, calling the callback at each stop. After each step the event queue is drained,
 * so a picture is taken of a settled window. The walk pairs its Append and its Modify with a
 * Cancel, so no edit is saved.
 */
#include "members/member_screen_shots_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace go::members {
namespace {

// Handling one event can post others, such as layout and repaint, hence several rounds.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void click(MemberScreenView& view, forms::Button b) {
    if (QPushButton* p = view.button(b)) p->click();
    settle();
}

void focusField(MemberScreenView& view, const std::string& field) {
    if (ui::MaskedEntry* e = view.entry(field)) {
        e->setFocus(Qt::TabFocusReason);
        // Offscreen windows may not be active; the focus-in event is what the screen reacts to.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(e, &in);
    }
    settle();
}

}  // namespace

void driveMemberScreenStates(MemberScreenView& view,
                             const std::function<void(const std::string& state)>& shoot) {
    MemberScreen& screen = view.controller();
    click(view, forms::Button::Append);
    shoot("adding");
    click(view, forms::Button::Cancel);

    // The first withdrawn member, modified.
    click(view, forms::Button::First);
    // The walk also ends when Next leaves the record number unchanged, which is how the last
    // member shows itself; the guard bounds it in any case.
    for (int guard = 0; guard < 100000 && !screen.flag("del_flag"); ++guard) {
        const uint32_t before = screen.table().recno();
        click(view, forms::Button::Next);
        if (screen.table().recno() == before) break;
    }
    shoot("withdrawn");
    click(view, forms::Button::Modify);
    shoot("withdrawn_modifying");

    focusField(view, "bsep");
    shoot("category_list");

    focusField(view, "addr");
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(view.entry("addr"), &f5);
    settle();
    shoot("phrase_list");
    view.phraseList()->hide();
    click(view, forms::Button::Cancel);
}

}  // namespace go::members
