/*
 * Registers the clean-ups for the windowed program, with a Qt window around each ReplaceScreen.
 * Contexts are made when an entry is opened, and the holder of the member table is found by
 * walking the open MDI windows instead of asking the main workspace. The programs that change
 * member rows come from memberPrograms; city_bak is registered by itself because it takes no
 * CleanupContext.
 */
#include "address_tools/address_screens_view.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "address_tools/address_screens.h"
#include "address_tools/city_table.h"
#include "address_tools/member_cleanups.h"
#include "address_tools/replace_screen_view.h"
#include "platform/text/cp950.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen_window.h"

namespace go::address_tools {
namespace {

// The screens that open the member table, by id.
bool opensMemberTable(const QString& id) {
    // A further screen that opens the member table must be added here, or the refusal cannot name
    // it; the exclusive open itself does not depend on this list.
    return id == QLatin1String("member1") || id == QLatin1String("mbrow1") ||
           id == QLatin1String("income_m");
}

// The titles of the open screens that hold the member table, joined.
std::string memberTableHolders() {
    std::string out;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QMdiArea* area : top->findChildren<QMdiArea*>()) {
            for (QMdiSubWindow* sub : area->subWindowList()) {
                auto* screen = qobject_cast<ui::ScreenWindow*>(sub->widget());
                // The cast gives null for a subwindow whose widget is not a ScreenWindow, so it is
                // tested before the id is read.
                if (screen == nullptr || !opensMemberTable(screen->screenId())) continue;
                // Only the inner brackets are added, since refuseHeld puts 「 before and 」 after
                // the whole: titles A and B end up as 「A」、「B」.
                if (!out.empty()) out += "」、「";
                out += screen->windowTitle().toStdString();
            }
        }
    }
    return out;
}

CleanupContext contextOf(forms::Program& program, ui::Dialogs& dialogs) {
    return {program.engine, program.dataDir,    program.clock,
            dialogs,        memberTableHolders, QDir::homePath().toStdString()};
}

void addReplaceScreen(forms::ScreenRegistry& registry, forms::Program& program, ReplaceKind kind,
                      const char* id) {
    registry.addScreen(id, [&program, kind](ui::Dialogs& dialogs) -> Result<ui::ScreenWindow*> {
        return new ReplaceScreenView(
            std::make_unique<ReplaceScreen>(kind, contextOf(program, dialogs)));
    });
    // The screen with both texts typed.
    registry.addShots(id, [kind](ui::ScreenWindow& screen, const auto& shoot) {
        auto* view = qobject_cast<ReplaceScreenView*>(&screen);
        if (view == nullptr) return;
        const bool address = kind == ReplaceKind::Address;
        // The entries take stored values, which are Big5, so the sample texts are encoded first.
        view->oldEntry()->setStoredValue(text::encodeFromUtf8(address ? "台北縣" : "台北醫學院"));
        view->newEntry()->setStoredValue(text::encodeFromUtf8(address ? "新北市" : "台北醫學大學"));
        shoot("typed");
    });
}

}  // namespace

void registerAddressTools(forms::ScreenRegistry& registry, forms::Program& program) {
    addReplaceScreen(registry, program, ReplaceKind::Address, "addr_modi");
    addReplaceScreen(registry, program, ReplaceKind::School, "school_name");
    for (const MemberProgram& p : memberPrograms()) {
        registry.add(
            p.id,
            [&program, run = p.run](forms::ScreenContext& ctx) {
                // A local context is enough, because the tool has finished with it when run
                // returns.
                CleanupContext context = contextOf(program, ctx.dialogs);
                run(context);
            },
            forms::EntryKind::Maintenance);
    }
    registry.add(
        "city_bak",
        [&program](forms::ScreenContext& ctx) {
            runCityBakEntry(program.engine, program.dataDir, ctx.dialogs);
        },
        forms::EntryKind::Maintenance);
}

}  // namespace go::address_tools
