#include "correspondence/correspondence_screens_view.h"

#include <QApplication>
#include <QPushButton>

#include "correspondence/di_index.h"
#include "correspondence/document_browse_view.h"
#include "correspondence/document_screen_view.h"
#include "correspondence/document_search_view.h"
#include "forms/main_table.h"
#include "platform/ui/screen_window.h"

namespace go::correspondence {
namespace {

// A new row, then the browse over every row of the register's default search.
void driveRegister(DocumentScreenView& view, const std::function<void(const std::string&)>& shoot) {
    view.button(forms::Button::Append)->click();
    QApplication::processEvents();
    shoot("append");
    view.button(forms::Button::Cancel)->click();
    QApplication::processEvents();
    view.runSearch([](QWidget& dialog) {
        if (auto* search = qobject_cast<DocumentSearchView*>(&dialog))
            search->confirmButton()->click();
    });
    QApplication::processEvents();
    if (auto* browse = qobject_cast<DocumentBrowseView*>(view.openBrowse())) {
        shoot("browse");
        browse->closeButton()->click();
        QApplication::processEvents();
    }
}

void addRegister(forms::ScreenRegistry& registry, forms::Program& program, const char* id,
                 Register reg) {
    registry.addScreen(id, [&program, reg](ui::Dialogs& dialogs) {
        return forms::viewOver(openDocumentScreen(reg, program.mainWorkspace, program.dataDir,
                                                  program.engine.fileSystem(), dialogs,
                                                  program.clock, desktopOpener(), previewPrinter()),
                               [](auto parts) { return new DocumentScreenView(std::move(parts)); });
    });
    registry.addShots(id, [](ui::ScreenWindow& screen, const auto& shoot) {
        if (auto* view = qobject_cast<DocumentScreenView*>(&screen)) driveRegister(*view, shoot);
    });
}

}  // namespace

void registerCorrespondenceScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    addRegister(registry, program, "docu_in", Register::Incoming);
    addRegister(registry, program, "docu_out", Register::Outgoing);
    registry.add(
        "di_index",
        [&program](forms::ScreenContext& context) {
            runDiIndexEntry(program.engine, program.dataDir, context.dialogs);
        },
        forms::EntryKind::Maintenance);
}

}  // namespace go::correspondence
