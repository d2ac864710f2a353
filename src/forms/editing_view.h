#pragma once
// The Qt side of open edits at exit: a screen view that edits says so by deriving from
// EditingView, and settleEditsBeforeExit() asks about the editing screens of the work area,
// bringing forward the one the program stays on.

#include "forms/unsaved_edits.h"

class QMdiArea;

namespace go::forms {

class EditingView {
public:
    virtual ~EditingView() = default;
    virtual EditHolder& editHolder() = 0;
    // Redraws after the edit was saved or discarded from outside, with the focus where the
    // controller puts it.
    virtual void showController() = 0;
};

// True when the program may close: no screen of `area` is editing, or each was saved or
// discarded as the user chose. Otherwise the screen to go back to is made active, and false.
bool settleEditsBeforeExit(QMdiArea* area, ui::Dialogs& dialogs);

}  // namespace go::forms
