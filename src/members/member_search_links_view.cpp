/*
 * Installs the three callbacks a member screen uses to open its search, change query and browse.
 * Each opens its parts on the program's main workspace and gives up if that fails, otherwise it
 * shows the window. The member screen is held through a QPointer, since a browse may still be open
 * after it has gone; program and dialogs are held by plain reference and must outlive the
 * callbacks.
 */
#include "members/member_search_links_view.h"

#include <QMdiArea>
#include <QPointer>

#include "forms/main_table.h"
#include "members/member_browse_view.h"
#include "members/member_screen_view.h"
#include "members/member_search_view.h"

namespace go::members {
namespace {

// Looks at w itself first, then up its parents. Null when none of them is an area, or when w is
// null.
QMdiArea* areaOf(QWidget* w) {
    for (; w != nullptr; w = w->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(w)) return area;
    return nullptr;
}

void openBrowse(QPointer<MemberScreenView> member, forms::Program& program, ui::Dialogs& dialogs,
                xbase::Cursor set, const std::string& title, ReportYears years) {
    auto move = [member](uint32_t recno) {
        // With the member screen gone there is nothing to move, so the move counts as done; false
        // is left for a move the screen did not make.
        if (member.isNull()) return true;
        const bool moved = member->controller().moveFromOutside(recno);
        if (moved) member->redraw();
        return moved;
    };
    Result<std::shared_ptr<MemberReading>> reading =
        openMemberReading(program.mainWorkspace, program.dataDir, program.clock);
    // Checked before the view is created, so a failure leaves no half-open window.
    if (!forms::succeeded(reading.status(), dialogs)) return;
    auto* view = new MemberBrowseView(openMemberBrowse(
        std::move(*reading), dialogs,
        std::make_unique<PreviewPrinter>(program.dataDir, member.data(), &program.clock),
        std::move(set), title, years, move));
    // Without an area the browse becomes a window of its own, with no parent to delete it, so it
    // must delete itself on close.
    if (QMdiArea* area = member.isNull() ? nullptr : areaOf(member.data())) {
        ui::openScreen(area, view);
    } else {
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->show();
    }
}

}  // namespace

void linkMemberScreen(MemberScreenView& view, forms::Program& program, ui::Dialogs& dialogs) {
    QPointer<MemberScreenView> member(&view);
    MemberScreenLinks links;
    links.search = [member, &program, &dialogs] {
        SearchHandOff handOff;
        handOff.moveMember = [member](uint32_t recno) {
            if (!member.isNull() && member->controller().moveFromOutside(recno)) member->redraw();
        };
        handOff.openBrowse = [member, &program, &dialogs](SearchResult found, ReportYears years) {
            openBrowse(member, program, dialogs, std::move(found.set), found.title, years);
        };
        Result<std::shared_ptr<SearchParts>> parts = openMemberSearch(
            program.mainWorkspace, program.dataDir, program.clock, dialogs, std::move(handOff));
        if (!forms::succeeded(parts.status(), dialogs)) return;
        // Can live on the stack because exec() returns only when the dialog has closed.
        MemberSearchDialog dialog(std::move(*parts), member.data());
        dialog.exec();
    };
    links.changeQuery = [member, &program, &dialogs] {
        Result<std::shared_ptr<ChangeQueryParts>> parts = openChangeQuery(
            program.mainWorkspace, program.dataDir, program.clock, dialogs,
            std::make_unique<PreviewPrinter>(program.dataDir, member.data(), &program.clock));
        if (!forms::succeeded(parts.status(), dialogs)) return;
        ChangeQueryDialog dialog(std::move(*parts), member.data());
        dialog.exec();
    };
    links.print = [member, &program, &dialogs](PrintJob& job) {
        // The set is moved out of the job, so the caller must not rely on job.set afterwards.
        openBrowse(member, program, dialogs, std::move(job.set), job.title,
                   {job.tyear1, job.tyear2, job.tyear3});
    };
    view.controller().setLinks(std::move(links));
}

}  // namespace go::members
