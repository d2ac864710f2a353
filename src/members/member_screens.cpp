#include "members/member_screens.h"

#include "forms/list_headless.h"
#include "members/member_screen_headless.h"
#include "members/member_screen_parts.h"

namespace go::members {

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
                return new forms::ListScreenHeadless(screen, "bsep", bsepFields(), parts);
            });
    });
}

}  // namespace go::members
