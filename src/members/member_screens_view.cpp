#include "members/member_screens_view.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "members/bsep_screen_view.h"
#include "members/member_screen_view.h"
#include "platform/ui/dialogs.h"
#include "utilities/sentence_screen_view.h"

namespace go::members {
namespace {

void report(ui::Dialogs& dialogs, const Status& s) {
    dialogs.inform(s.message(), "錯誤", ui::Icon::Stop);
}

// A screen that is open already is brought to the front rather than opened twice over the
// same tables.
bool raiseOpen(shell::ShellContext& ctx, const char* id) {
    if (ctx.area == nullptr) return false;
    for (QMdiSubWindow* sub : ctx.area->subWindowList()) {
        auto* screen = qobject_cast<ui::ScreenWindow*>(sub->widget());
        if (screen != nullptr && screen->screenId() == QLatin1String(id)) {
            ctx.area->setActiveSubWindow(sub);
            return true;
        }
    }
    return false;
}

}  // namespace

void registerMemberScreens(shell::ScreenRegistry& registry, xbase::Workspace& ws,
                           const std::string& dataDir, const data::Clock& clock) {
    registry.add("member1", [&ws, dataDir, &clock](shell::ShellContext& ctx) {
        if (raiseOpen(ctx, "member1")) return;
        auto parts = openMemberScreen(ws, dataDir, ctx.dialogs, clock);
        if (!parts) return report(ctx.dialogs, parts.status());
        ctx.openScreen(new MemberScreenView(std::move(*parts)));
    });
    registry.add("bsep", [&ws, dataDir](shell::ShellContext& ctx) {
        if (raiseOpen(ctx, "bsep")) return;
        auto parts = openBsepScreen(ws, dataDir, ctx.dialogs);
        if (!parts) return report(ctx.dialogs, parts.status());
        ctx.openScreen(makeBsepScreenView(std::move(*parts)));
    });
    registry.add("sentence", [&ws, dataDir](shell::ShellContext& ctx) {
        if (raiseOpen(ctx, "sentence")) return;
        auto parts = utilities::openSentenceScreen(ws, dataDir, ctx.dialogs);
        if (!parts) return report(ctx.dialogs, parts.status());
        ctx.openScreen(utilities::makeSentenceScreenView(std::move(*parts)));
    });
}

}  // namespace go::members
