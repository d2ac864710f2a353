/*
 * Brings the search, the change query and the browse into fixed states and hands pictures of them
 * to a callback, and also prints the member reports as page images. Both entry points open their
 * parts on the program's shared workspace and use scripted dialogs in place of real message boxes.
 * Dialogs are placed in the main window's area instead of being run modally, so that control comes
 * back here between one picture and the next. A step that fails to open skips its pictures or ends
 * the run without an error.
 */
#include "members/member_search_shots_view.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdio>

#include "members/member_browse_rows.h"
#include "members/member_browse_view.h"
#include "members/member_print_files_view.h"
#include "members/member_print_tour.h"
#include "members/member_screen_view.h"
#include "members/member_search_view.h"
#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"

namespace go::members {
namespace {

// Handling one event can post others, such as layout and paint requests, so one pass may not be
// enough before a picture.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The search begins at w itself and climbs through its parents; without an area around it the
// result is null.
QMdiArea* areaOf(QWidget* w) {
    for (; w != nullptr; w = w->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(w)) return area;
    return nullptr;
}

// A state of a dialog: its picture's name, and what brings the dialog into it.
struct DialogState {
    std::string name;
    // May be empty, and then the dialog is shot as it stands.
    std::function<void()> reach;
};

// Shows `dialog` as a window of the area so that a picture of the main window holds it, in each
// of `states` in turn.
void shootInside(QMdiArea* area, QDialog* dialog, const std::vector<DialogState>& states,
                 const std::function<void(const std::string&)>& shoot) {
    // The area wraps the dialog in a subwindow, which becomes its parent.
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
    // Taking the dialog out first keeps it alive when its subwindow is deleted, since Qt deletes
    // children with their parent. The caller still owns the dialog and deletes it.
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
        // The states run in order on one dialog: first as opened, then with the focus in the
        // category field. The lambda may hold the bare pointer because shootInside() has finished
        // with it before it returns.
        shootInside(
            area, dialog,
            {{"msear1", nullptr},
             {"msear1_bsep", [dialog] { dialog->enterField(MemberSearchScreen::Field::bsep); }}},
            shoot);
        dialog->controller().chooseWithdrawn(true);
        delete dialog;
    }
    // openChangeQuery() needs a printer to refer to even though nothing is printed here, so it
    // gets the one that opens no window.
    if (auto query =
            openChangeQuery(program.mainWorkspace, program.dataDir, program.clock, dialogs,
                            std::make_unique<LayoutRunPrinter>(program.dataDir, &program.clock))) {
        auto* dialog = new ChangeQueryDialog(std::move(*query));
        shootInside(area, dialog, {{"msear2", nullptr}}, shoot);
        delete dialog;
    }
    Result<std::shared_ptr<MemberReading>> reading =
        openMemberReading(program.mainWorkspace, program.dataDir, program.clock);
    if (!reading) return;
    Result<xbase::Cursor> all = wholeRegister(**reading);
    if (!all) return;
    // Read before the call below, which moves the reading away and leaves this pointer empty.
    const int thisYear = (*reading)->thisYear;
    auto* screen = new MemberBrowseView(
        openMemberBrowse(std::move(*reading), dialogs,
                         std::make_unique<LayoutRunPrinter>(program.dataDir, &program.clock),
                         std::move(*all), "繳費名冊", ReportYears::from(thisYear), {}));
    ui::openScreen(area, screen);
    settle();
    shoot("mbrow1");
    // The browse's two small dialogs, over the browse.
    MemberBrowse& browse = screen->controller();
    auto* general = new GeneralSelectionDialog(browse);
    shootInside(area, general, {{"mprnsel1", nullptr}}, shoot);
    delete general;
    browse.closeGeneral();
    // The dialog's subwindow has gone by now, so the browse is made the active window again before
    // the next dialog opens over it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        area->setActiveSubWindow(sub);
    auto* signIn = new SignInDialog(browse);
    shootInside(area, signIn, {{"key_name", nullptr}}, shoot);
    delete signIn;
    browse.cancelSignIn();
    screen->leave();
    settle();
}

void drawMemberReports(forms::Program& program, const PictureSave& save) {
    // The members a secretary would print for a meeting: the first 45 of the register, so that
    // the sign-in sheet runs to three pages and the label sheets to several.
    constexpr size_t kMembers = 45;
    // At this scale an A4 page of 210 by 297 mm would be 840 by 1188 pixels.
    constexpr double kPxPerMm = 4;
    ui::ScriptedDialogs dialogs;
    // Pages count from 1, so the first page of stem x is saved as report_x_p1. The lambda holds
    // save by reference, so the printers that carry it must not outlive this call.
    auto take = [&save](const std::string& stem, const std::vector<QImage>& pages) {
        for (size_t i = 0; i < pages.size(); ++i)
            save("report_" + stem + "_p" + std::to_string(i + 1), pages[i]);
    };
    Result<std::shared_ptr<MemberReading>> reading =
        openMemberReading(program.mainWorkspace, program.dataDir, program.clock);
    if (!reading) return;
    Result<xbase::Cursor> all = wholeRegister(**reading);
    if (!all) return;
    Result<xbase::Cursor> sample = firstRows(*all, kMembers);
    if (!sample) return;
    const int thisYear = (*reading)->thisYear;
    const std::vector<ChangeLogRow> log = (*reading)->source->changeLog();
    // The reading is copied here, not moved. If it had to open the tables, they stay open to the
    // end of the function, and the two change queries below find them open and leave them alone.
    auto browse = openMemberBrowse(
        *reading, dialogs,
        std::make_unique<PageImagePrinter>(program.dataDir, kPxPerMm, take, &program.clock),
        std::move(*sample), "繳費名冊", ReportYears::from(thisYear), {});
    printEveryBrowseForm(*browse->browse, text::encodeFromUtf8("會員大會簽到簿"));
    auto byNumber = openChangeQuery(
        program.mainWorkspace, program.dataDir, program.clock, dialogs,
        std::make_unique<PageImagePrinter>(program.dataDir, kPxPerMm, take, &program.clock));
    auto byMonth = openChangeQuery(
        program.mainWorkspace, program.dataDir, program.clock, dialogs,
        std::make_unique<PageImagePrinter>(program.dataDir, kPxPerMm, take, &program.clock));
    // Both queries have to open, or neither set of change reports is printed.
    if (byNumber && byMonth) printChangeReports(*(*byNumber)->screen, *(*byMonth)->screen, log);
    // Nobody sees a scripted dialog, so its messages go to the error stream.
    for (const ui::Message& m : dialogs.messages())
        std::fprintf(stderr, "member reports: %s\n", m.text.c_str());
}

}  // namespace go::members
