#include "utilities/utility_screens.h"

#include "forms/list_headless.h"
#include "utilities/phrase_table.h"

namespace go::utilities {

void registerHeadlessUtilityScreens(forms::HeadlessRegistry& registry, forms::Program& program) {
    registry.addScreen("sentence", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openSentenceScreen(program.mainWorkspace, program.dataDir, dialogs), [](auto parts) {
                SentenceScreen& screen = parts->screen;
                return new forms::ListScreenHeadless(screen, "sentence", sentenceFields(), parts);
            });
    });
}

}  // namespace go::utilities
