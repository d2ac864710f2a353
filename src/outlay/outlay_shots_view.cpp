/*
 * Drives live subject and outlay screens by clicking their own buttons, and calls the given
 * function with a state name whenever a picture is due. A new row is pictured and cancelled before
 * the next window opens. The modal windows are handled in callbacks that picture the window and
 * then click one of its buttons. Events are processed between steps, so that layout, focus and
 * painting have caught up before each picture.
 */
#include "outlay/outlay_shots_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "outlay/outlay_browse_view.h"
#include "outlay/outlay_screen_view.h"
#include "outlay/outlay_search_view.h"
#include "outlay/roll_over_view.h"
#include "outlay/subject_screen_view.h"

namespace go::outlay {
namespace {

void settle() {
    // Handling one event can post others, such as a repaint after a layout change, so several
    // passes are made.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void focusEntry(QWidget* e) {
    e->setFocus(Qt::TabFocusReason);
    // Offscreen windows may not be active; the focus-in event is what the screen reacts to.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(e, &in);
    settle();
}

// Pictures `window` framed with its title in the middle of the main window of `over`.
void shootWindow(QWidget* window, QWidget* over, const Shoot& shoot, const std::string& state) {
    settle();
    QWidget* main = over->window();
    auto* frame = new QGroupBox(window->windowTitle(), main);
    frame->setStyleSheet(QStringLiteral("QGroupBox { background: palette(window); }"));
    auto* layout = new QVBoxLayout(frame);
    auto* picture = new QLabel(frame);
    picture->setPixmap(window->grab());
    layout->addWidget(picture);
    frame->adjustSize();
    // Centring needs the final size, hence adjustSize() first: a frame 400 wide in a window 1000
    // wide starts at x = 300.
    frame->move((main->width() - frame->width()) / 2, (main->height() - frame->height()) / 2);
    frame->show();
    frame->raise();
    settle();
    shoot(state);
    // Takes the label and layout with it and clears the main window for the next picture.
    delete frame;
}

}  // namespace

void driveSubjectScreenStates(SubjectScreenView& view, const Shoot& shoot) {
    view.button("append")->click();
    settle();
    focusEntry(view.entry("subject"));
    shoot("adding");
    view.button("cancel")->click();
    settle();
    view.rollOver([&](QWidget* dialog) {
        shootWindow(dialog, &view, shoot, "tr_year");
        // Leaves through cancel, so picturing this window never starts a roll-over.
        if (auto* r = qobject_cast<RollOverView*>(dialog)) r->cancelButton()->click();
    });
    settle();
}

void driveOutlayScreenStates(OutlayScreenView& view, const Shoot& shoot) {
    view.button(forms::Button::Append)->click();
    settle();
    focusEntry(view.entry("subject"));
    shoot("adding");
    view.button(forms::Button::Cancel)->click();
    settle();
    view.search([&](QWidget* dialog) {
        shootWindow(dialog, &view, shoot, "outsear");
        // All fields empty: every row, so the browse screen opens.
        if (auto* s = qobject_cast<OutlaySearchView*>(dialog)) s->confirmButton()->click();
    });
    settle();
    // Without an open browse window the "obrow" picture is left out.
    if (OutlayBrowseView* browse = view.browse()) {
        shootWindow(browse, &view, shoot, "obrow");
        browse->endButton()->click();
        settle();
    }
}

}  // namespace go::outlay
