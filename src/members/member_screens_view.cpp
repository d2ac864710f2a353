/*
 * Registers the windowed member and category screens, together with the pictures taken of them and
 * of the member reports. The openers are shared with the scripted screens; here their parts go
 * into Qt views. The stored functions refer to program, which must outlive them.
 */
#include "members/member_screens_view.h"

#include "members/bsep_screen_view.h"
#include "members/member_screen_shots_view.h"
#include "members/member_screen_view.h"
#include "members/member_search_links_view.h"
#include "members/member_search_shots_view.h"

namespace go::members {

void registerMemberScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    registry.addScreen("member1", [&program](ui::Dialogs& dialogs) {
        return forms::viewOver(
            openMemberScreen(program.mainWorkspace, program.dataDir, dialogs, program.clock),
            [&program, &dialogs](auto parts) {
                auto* view = new MemberScreenView(std::move(parts));
                // Linking needs the finished view, so it follows the construction.
                linkMemberScreen(*view, program, dialogs);
                return view;
            });
    });
    registry.addShots("member1", [&program](ui::ScreenWindow& screen, const auto& shoot) {
        // A window of another type is passed over without pictures. The search states come second,
        // starting from the browsing state in which the first walk leaves the screen.
        if (auto* member = qobject_cast<MemberScreenView*>(&screen)) {
            driveMemberScreenStates(*member, shoot);
            driveSearchStates(*member, program, shoot);
        }
    });
    registry.addPictures("member reports",
                         [&program](const auto& save) { drawMemberReports(program, save); });
    registry.addScreen("bsep", [&program](ui::Dialogs& dialogs) {
        return forms::viewOver(openBsepScreen(program.mainWorkspace, program.dataDir, dialogs),
                               [](auto parts) { return makeBsepScreenView(std::move(parts)); });
    });
}

}  // namespace go::members
