#include "members/member_search_shots_view.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "members/member_browse_view.h"
#include "members/member_screen_view.h"
#include "members/member_search_view.h"
#include "platform/ui/scripted_dialogs.h"

namespace go::members {
namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QMdiArea* areaOf(QWidget* w) {
    for (; w != nullptr; w = w->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(w)) return area;
    return nullptr;
}

// A state of a dialog: its picture's name, and what brings the dialog into it.
struct DialogState {
    std::string name;
    std::function<void()> reach;
};

// Shows `dialog` as a window of the area so that a picture of the main window holds it, in each
// of `states` in turn.
void shootInside(QMdiArea* area, QDialog* dialog, const std::vector<DialogState>& states,
                 const std::function<void(const std::string&)>& shoot) {
    QMdiSubWindow* sub = area->addSubWindow(dialog);
    sub->adjustSize();
    sub->move(40, 20);
    sub->show();
    settle();
    for (const DialogState& state : states) {
        if (state.reach) state.reach();
        settle();
        shoot(state.name);
    }
    area->removeSubWindow(dialog);
    delete sub;
    settle();
}

}  // namespace

void driveSearchStates(MemberScreenView& view, forms::Program& program,
                       const std::function<void(const std::string& state)>& shoot) {
    QMdiArea* area = areaOf(&view);
    if (area == nullptr) return;
    ui::ScriptedDialogs dialogs;
    if (auto search =
            openMemberSearch(program.mainWorkspace, program.dataDir, program.clock, dialogs, {})) {
        auto* dialog = new MemberSearchDialog(std::move(*search));
        shootInside(
            area, dialog,
            {{"msear1", nullptr},
             {"msear1_bsep", [dialog] { dialog->enterField(MemberSearchScreen::Field::bsep); }}},
            shoot);
        dialog->controller().chooseWithdrawn(true);
        delete dialog;
    }
    if (auto query = openChangeQuery(program.mainWorkspace, program.dataDir, program.clock, dialogs,
                                     std::make_unique<LayoutRunPrinter>(program.dataDir))) {
        auto* dialog = new ChangeQueryDialog(std::move(*query));
        shootInside(area, dialog, {{"msear2", nullptr}}, shoot);
        delete dialog;
    }
    Result<std::shared_ptr<MemberReading>> reading =
        openMemberReading(program.mainWorkspace, program.dataDir, program.clock);
    if (!reading) return;
    Result<xbase::Cursor> all = wholeRegister(**reading);
    if (!all) return;
    const int thisYear = (*reading)->thisYear;
    auto* screen = new MemberBrowseView(openMemberBrowse(
        std::move(*reading), dialogs, std::make_unique<LayoutRunPrinter>(program.dataDir),
        std::move(*all), "繳費名冊", ReportYears::from(thisYear), {}));
    ui::openScreen(area, screen);
    settle();
    shoot("mbrow1");
    screen->leave();
    settle();
}

}  // namespace go::members
