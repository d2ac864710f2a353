/*
 * Registers the member screens that a script can open without a window, and supplies the printer
 * they use. Each registration stores a function that opens the screen's parts on the program's
 * workspace and data directory and wraps them in a headless driver. The change query and the
 * browse also get a RunPrinter, which either writes a PDF or only performs the layout. The search
 * screen instead reports through two cursors that it shares with its driver.
 */
#include "members/member_screens.h"

#include "forms/list_headless.h"
#include "forms/run_dialogs.h"
#include "members/member_screen_headless.h"
#include "members/member_screen_parts.h"
#include "members/member_search_headless.h"
#include "platform/expr/value.h"

namespace go::members {
namespace {

// The printer of a scripted run: a print goes into the PDF file the script queued for it, when
// it queued one; otherwise the layout is laid out only, so that its faults show as a print's.
class RunPrinter final : public MemberPrinter {
public:
    RunPrinter(forms::Program& program, ui::Dialogs& dialogs)
        : m_program(program), m_dialogs(dialogs) {}
    // Dialogs that are not RunDialogs have no queue of files, so the cast gives null and the
    // request is laid out only, just as when the script queued nothing.
    Status print(const PrintRequest& request) override {
        auto* run = dynamic_cast<forms::RunDialogs*>(&m_dialogs);
        const std::optional<std::string> file = run ? run->takePrintFile() : std::nullopt;
        if (!file) return LayoutRunPrinter(m_program.dataDir, &m_program.clock).print(request);
        // Checked before the layout is prepared, so a run without a writer fails at once and names
        // the file it was asked for.
        if (m_program.pdfWriter == nullptr)
            return invalid("this run cannot write PDF files: " + *file);
        Result<std::unique_ptr<LayoutRun>> laid =
            prepareRun(m_program.engine.fileSystem(), m_program.dataDir, request, &m_program.clock);
        if (!laid) return laid.status();
        return m_program.pdfWriter->write((*laid)->input, *file).status();
    }

private:
    forms::Program& m_program;
    ui::Dialogs& m_dialogs;
};

// The browse over every member, as a run opens it on its own.
Result<std::shared_ptr<BrowseParts>> openWholeBrowse(forms::Program& program,
                                                     ui::Dialogs& dialogs) {
    Result<std::shared_ptr<MemberReading>> reading =
        openMemberReading(program.mainWorkspace, program.dataDir, program.clock);
    if (!reading) return reading.status();
    Result<xbase::Cursor> all = wholeRegister(**reading);
    if (!all) return all.status();
    // Read before the call below, which moves the reading away: the order in which arguments are
    // evaluated is not fixed, so reading the year inside the call could use an emptied result.
    const int thisYear = (*reading)->thisYear;
    return openMemberBrowse(std::move(*reading), dialogs,
                            std::make_unique<RunPrinter>(program, dialogs), std::move(*all),
                            "繳費名冊", ReportYears::from(thisYear), {});
}

}  // namespace

// The stored functions hold program by reference, so it must outlive the registry's use of them.
void registerHeadlessMemberScreens(forms::HeadlessRegistry& registry, forms::Program& program) {
    registry.addScreen("member1", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openMemberScreen(program.mainWorkspace, program.dataDir, dialogs, program.clock),
            [](auto parts) { return new MemberScreenHeadless(std::move(parts)); });
    });
    registry.addScreen("bsep", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openBsepScreen(program.mainWorkspace, program.dataDir, dialogs), [](auto parts) {
                BsepScreen& screen = parts->screen;
                // The driver gets the parts as well as the screen, because screen is just a
                // reference into them and needs them alive.
                return new forms::ListScreenHeadless(screen, "bsep", bsepFields(), parts);
            });
    });
    registry.addScreen("msear1", [&program](ui::Dialogs& dialogs) {
        // Both cursors are shared between the hand-off, which fills them, and the SearchHeadless,
        // through which the script reaches them.
        auto found = std::make_shared<xbase::Cursor>();
        // Ten digits hold the largest 32-bit record number, 4294967295.
        auto moved = std::make_shared<xbase::Cursor>(
            "moved", std::vector<xbase::CursorColumn>{{"rec", 'N', 10, 0, false}});
        SearchHandOff handOff{[moved](uint32_t recno) {
                                  moved->appendBlank();
                                  // If the number can't be stored, the cursor is cleared, so no
                                  // blank row passes for a move.
                                  if (!moved->set("rec", expr::numberValue(recno))) moved->clear();
                              },
                              [found](SearchResult s, ReportYears) { *found = std::move(s.set); }};
        return forms::headlessOver(openMemberSearch(program.mainWorkspace, program.dataDir,
                                                    program.clock, dialogs, std::move(handOff)),
                                   [found, moved](auto parts) {
                                       return new SearchHeadless(std::move(parts), found, moved);
                                   });
    });
    registry.addScreen("msear2", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openChangeQuery(program.mainWorkspace, program.dataDir, program.clock, dialogs,
                            std::make_unique<RunPrinter>(program, dialogs)),
            [](auto parts) { return new ChangeQueryHeadless(std::move(parts)); });
    });
    registry.addScreen("mbrow1", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(openWholeBrowse(program, dialogs),
                                   [](auto parts) { return new BrowseHeadless(std::move(parts)); });
    });
}

}  // namespace go::members
