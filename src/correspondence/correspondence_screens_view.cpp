/*
 * Puts the registers into the windowed program and drives them through the states to be pictured.
 * For each register, one lambda builds the screen over the real desktop and the preview printer,
 * and another clicks through that same view. Pending events are processed between the steps, so a
 * picture shows the finished state of the step before it.
 */
#include "correspondence/correspondence_screens_view.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "correspondence/di_index.h"
#include "correspondence/document_browse_view.h"
#include "correspondence/document_screen_view.h"
#include "correspondence/document_search_view.h"
#include "forms/main_table.h"
#include "platform/ui/screen_window.h"

namespace go::correspondence {
namespace {

// Starts at the widget itself and climbs its parents to the nearest sub-window. Null means the
// view stands in no work area, and the search picture is then left out.
QMdiArea* areaOf(QWidget* w) {
    for (QWidget* p = w; p != nullptr; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub->mdiArea();
    return nullptr;
}

// A new row, then the browse over every row of the register's default search.
void driveRegister(DocumentScreenView& view, const std::function<void(const std::string&)>& shoot) {
    view.button(forms::Button::Append)->click();
    QApplication::processEvents();
    shoot("append");
    // The append is cancelled first, so the search does not start from a half-entered row.
    view.button(forms::Button::Cancel)->click();
    QApplication::processEvents();
    // The callback plays the user's part on the search dialog: picture it, then confirm. A dialog
    // of another type is left untouched.
    view.runSearch([&view, &shoot](QWidget& dialog) {
        auto* search = qobject_cast<DocumentSearchView*>(&dialog);
        if (search == nullptr) return;
        // Pictured inside the work area; a modal dialog stands outside it.
        if (QMdiArea* area = areaOf(&view)) {
            QMdiSubWindow* sub = area->addSubWindow(search);
            sub->show();
            // Centred across, with a third of the spare height above: in an area 900 high, a
            // window 600 high stands at y = 100.
            sub->move((area->width() - sub->width()) / 2, (area->height() - sub->height()) / 3);
            QApplication::processEvents();
            shoot("search");
            // The order matters. Removing the inner widget takes away its parent, so deleting the
            // frame leaves the dialog alive for the confirm click below.
            area->removeSubWindow(search);
            delete sub;
            QApplication::processEvents();
        }
        search->confirmButton()->click();
    });
    QApplication::processEvents();
    // The cast also gives null when no browse was opened, and then there is no browse picture.
    if (auto* browse = qobject_cast<DocumentBrowseView*>(view.openBrowse())) {
        shoot("browse");
        browse->closeButton()->click();
        QApplication::processEvents();
    }
}

void addRegister(forms::ScreenRegistry& registry, forms::Program& program, const char* id,
                 Register reg) {
    registry.addScreen(id, [&program, reg](ui::Dialogs& dialogs) {
        return forms::viewOver(
            openDocumentScreen(reg, program.mainWorkspace, program.dataDir,
                               program.engine.fileSystem(), dialogs, program.clock, desktopOpener(),
                               previewPrinter(program.clock)),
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
