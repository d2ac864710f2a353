/*
 * Registers factories that open the subject and outlay screens for scripted runs. Each factory
 * opens the screen's parts when it is called and hands the result to headlessOver() along with a
 * function that wraps the parts in the headless screen.
 */
#include "outlay/outlay_screens.h"

#include "outlay/outlay_screen_headless.h"
#include "outlay/subject_screen_headless.h"

namespace go::outlay {

void registerHeadlessOutlayScreens(forms::HeadlessRegistry& registry, forms::Program& program) {
    // tmpdate lives as long as the registry: for the rest of the run.
    auto run = std::make_shared<OutlayRun>();
    // The factories hold program by reference, so it has to outlive the registry's use of them.
    registry.addScreen("subject", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openSubjectScreen(program.mainWorkspace, program.dataDir, dialogs), [&](auto parts) {
                return new SubjectScreenHeadless(std::move(parts), dialogs, program.clock);
            });
    });
    // The factory keeps its own share of run, so every opening of this screen works on the same
    // OutlayRun.
    registry.addScreen("outlay_m", [&program, run](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openOutlayScreen(program.engine, program.dataDir, *run, dialogs, program.clock),
            [&](auto parts) {
                return new OutlayScreenHeadless(std::move(parts), *run, dialogs, program.clock);
            });
    });
}

}  // namespace go::outlay
