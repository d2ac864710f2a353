#include "forms/editing_view.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace go::forms {

bool settleEditsBeforeExit(QMdiArea* area, ui::Dialogs& dialogs) {
    if (area == nullptr) return true;
    std::vector<OpenEdit> open;
    std::vector<QMdiSubWindow*> windows;
    std::vector<EditingView*> views;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
        auto* view = dynamic_cast<EditingView*>(sub->widget());
        if (view == nullptr) continue;
        open.push_back({sub->widget()->windowTitle().toStdString(), &view->editHolder()});
        windows.push_back(sub);
        views.push_back(view);
    }
    const std::optional<size_t> stay = settleOpenEdits(open, dialogs);
    if (!stay) return true;
    // The program stays open: what was saved or discarded is redrawn, the screen stays on is
    // brought forward.
    for (EditingView* view : views) view->showController();
    area->setActiveSubWindow(windows[*stay]);
    views[*stay]->showController();
    return false;
}

}  // namespace go::forms
