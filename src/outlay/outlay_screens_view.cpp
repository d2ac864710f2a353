/*
 * Registers the windowed subject and outlay screens, each with a factory and a routine that drives
 * it through its states for pictures. A factory opens the parts and gives them to viewOver() with
 * a function that builds the view.
 */
#include "outlay/outlay_screens_view.h"

#include <memory>

#include "outlay/outlay_screen_view.h"
#include "outlay/outlay_shots_view.h"
#include "outlay/subject_screen_view.h"

namespace go::outlay {

void registerOutlayScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    // tmpdate lives as long as the registry's screens: for the rest of the run.
    auto run = std::make_shared<OutlayRun>();
    // The subject screen opens in the program's main workspace, while the outlay screen below gets
    // the engine and makes a workspace of its own. Both factories keep a reference to program,
    // which must outlive them.
    registry.addScreen("subject", [&program](ui::Dialogs& dialogs) {
        return forms::viewOver(openSubjectScreen(program.mainWorkspace, program.dataDir, dialogs),
                               [&](std::shared_ptr<SubjectScreenParts> parts) {
                                   return new SubjectScreenView(std::move(parts), dialogs,
                                                                program.clock);
                               });
    });
    // The cast gives nullptr for a window of another type, and then no pictures are taken.
    registry.addShots("subject", [](ui::ScreenWindow& screen, const auto& shoot) {
        if (auto* view = qobject_cast<SubjectScreenView*>(&screen))
            driveSubjectScreenStates(*view, shoot);
    });
    // Capturing run by value keeps the OutlayRun alive with the factory, and the views hold only a
    // reference to it.
    registry.addScreen("outlay_m", [&program, run](ui::Dialogs& dialogs) {
        return forms::viewOver(
            openOutlayScreen(program.engine, program.dataDir, *run, dialogs, program.clock),
            [&](std::shared_ptr<OutlayScreenParts> parts) {
                return new OutlayScreenView(std::move(parts), *run, dialogs, program.clock);
            });
    });
    registry.addShots("outlay_m", [](ui::ScreenWindow& screen, const auto& shoot) {
        if (auto* view = qobject_cast<OutlayScreenView*>(&screen))
            driveOutlayScreenStates(*view, shoot);
    });
}

}  // namespace go::outlay
