/*
 * Ties screen ids to functions that build the screens on demand. Each opener makes the data access
 * first, then the screen over it, then the view, and hands the view to the shell last. What a view
 * works on sits in a shared Parts passed along with it, because the opener's own pointer ends when
 * it returns.
 */
#include "app/app_screens.h"

#include <memory>

#include "members/member_screens_view.h"
#include "platform/ui/dialogs.h"
#include "screens/catalogue_screen_view.h"
#include "screens/engine_catalogue.h"
#include "screens/engine_main_table.h"
#include "screens/hot_key_screen_view.h"
#include "shell/main_window_view.h"

namespace go::app {
namespace {

void report(ui::Dialogs& dialogs, const Status& s) {
    dialogs.inform(s.message(), "錯誤", ui::Icon::Stop);
}

// The hot-key screen keeps its own workspace: citem1 without buffering and without an order, so
// that every field is written as soon as it is left.
void openHotKeys(shell::ShellContext& ctx, Program& program) {
    // Members are destroyed in reverse order: the screen, then the table it refers to, then the
    // workspace the table's handle came from. Keep `ws` first.
    struct Parts {
        explicit Parts(xbase::Engine& e) : ws(e) {}
        xbase::Workspace ws;
        std::unique_ptr<screens::EngineMainTable> table;
        std::unique_ptr<screens::HotKeyScreen> screen;
    };
    auto parts = std::make_shared<Parts>(program.engine);
    auto h = parts->ws.use(program.dataDir, "citem1", "citem1");
    // On a failed open the error is shown and no window is made; the parts are freed on return.
    if (!h) return report(ctx.dialogs, h.status());
    parts->table = std::make_unique<screens::EngineMainTable>(**h);
    parts->screen = std::make_unique<screens::HotKeyScreen>(*parts->table);
    parts->screen->open();
    auto* view = new screens::HotKeyScreenView(*parts->screen, ctx.dialogs, parts);
    ctx.openScreen(view);
}

// The catalogue screen shares the main window's workspace.
void openCatalogue(shell::ShellContext& ctx, Program& program) {
    // The workspace is not among the parts: it belongs to `program`, which must therefore outlive
    // the view. `access` stands before `screen` so that it is destroyed after it.
    struct Parts {
        std::unique_ptr<screens::EngineCatalogue> access;
        std::unique_ptr<screens::CatalogueScreen> screen;
    };
    auto parts = std::make_shared<Parts>();
    auto access = screens::EngineCatalogue::open(program.mainWorkspace, program.dataDir);
    if (!access) return report(ctx.dialogs, access.status());
    parts->access = std::move(*access);
    parts->screen = std::make_unique<screens::CatalogueScreen>(*parts->access, ctx.dialogs);
    parts->screen->open();
    auto* view = new screens::CatalogueScreenView(*parts->screen, parts);
    ctx.openScreen(view);
}

}  // namespace

void registerAllScreens(shell::ScreenRegistry& registry, shell::TableMaintenance& tables,
                        Program& program) {
    shell::registerShellCommands(registry, tables);
    // The callback keeps a reference to `program` and runs only when the screen is asked for, so
    // `program` must still exist then.
    registry.add("func_key", [&program](shell::ShellContext& ctx) { openHotKeys(ctx, program); });
    members::registerMemberScreens(registry, program.mainWorkspace, program.dataDir, program.clock);
}

const std::vector<std::string>& maintenanceEntryIds() {
    // These ids must match the ones registerMaintenanceEntries() adds; a new entry needs a line in
    // both. Being static, the list stays valid for callers that keep the reference.
    static const std::vector<std::string> kIds = {"citem"};
    return kIds;
}

void registerMaintenanceEntries(shell::ScreenRegistry& registry, Program& program) {
    registry.add("citem", [&program](shell::ShellContext& ctx) { openCatalogue(ctx, program); });
}

}  // namespace go::app
