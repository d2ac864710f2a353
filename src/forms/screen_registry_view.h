#pragma once
// The registry of what each menu id does, and the one way a screen is opened. The shell registers
// its own commands; each subsystem registers its screens by id ("member1", "income_m", ...) with
// addScreen, which brings a screen that is open already to the front, opens its tables, reports a
// failure once in the stop box and shows the screen. A menu entry whose id has nothing registered
// says that its screen is not available yet.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "forms/entry_kind.h"
#include "platform/base/status.h"

class QImage;
class QMainWindow;
class QMdiArea;

namespace go::ui {
class Dialogs;
class ScreenWindow;
}  // namespace go::ui

namespace go::forms {

// What a registered action may use.
struct ScreenContext {
    ui::Dialogs& dialogs;
    QMainWindow* window = nullptr;
    QMdiArea* area = nullptr;
    // Shows a working screen inside the main window (with the program's icon).
    std::function<void(ui::ScreenWindow*)> openScreen;
};

using ScreenAction = std::function<void(ScreenContext&)>;

// Opens a screen's tables and builds its view (owned by the caller until shown), or says why the
// tables could not be opened. Questions go to the dialogs given.
using ScreenMaker = std::function<Result<ui::ScreenWindow*>(ui::Dialogs&)>;

// Drives an open screen through the states worth a picture, calling `shoot` with a name for each;
// the screenshot tool registers nothing itself and uses these. The screen is left browsing.
using ShotDriver =
    std::function<void(ui::ScreenWindow&, const std::function<void(const std::string&)>& shoot)>;

// Draws pictures that are not screens (printed pages), handing each with its file name (no
// extension) to `save`; the screenshot tool saves them beside the screens.
using PictureDriver = std::function<void(
    const std::function<void(const std::string& name, const QImage& picture)>& save)>;

// The view `make` builds over opened `parts`, or the error that opening them gave.
template <typename Parts, typename Make>
Result<ui::ScreenWindow*> viewOver(Result<Parts> parts, Make make) {
    if (!parts) return parts.status();
    return make(std::move(*parts));
}

class ScreenRegistry {
public:
    // Registers `action` for `id`, replacing an earlier one of the same id.
    void add(std::string id, ScreenAction action, EntryKind kind = EntryKind::Menu);
    // Registers the screen `make` builds under `id`: raised when it is open already, opened
    // otherwise, a failure shown once as a stop box.
    void addScreen(std::string id, ScreenMaker make, EntryKind kind = EntryKind::Menu);
    // Registers a modal screen: `action` shows it and returns when it closes. The screenshot
    // tool pictures it as it does the modal dialogs that screens open.
    void addDialog(std::string id, ScreenAction action);
    // The states of screen `id` worth a picture, beyond the screen as it opens.
    void addShots(std::string id, ShotDriver drive) { m_shots[std::move(id)] = std::move(drive); }

    // Pictures worth keeping beyond the screens, drawn after every screen was shot.
    void addPictures(std::string name, PictureDriver draw) {
        m_pictures.emplace_back(std::move(name), std::move(draw));
    }
    const std::vector<std::pair<std::string, PictureDriver>>& pictures() const {
        return m_pictures;
    }

    bool has(const std::string& id) const { return m_actions.count(id) != 0; }
    // True when `id` was registered with addScreen or addDialog.
    bool isScreen(const std::string& id) const { return m_screens.count(id) != 0; }
    // Runs the action of `id`; false when none is registered.
    bool run(const std::string& id, ScreenContext& context) const;
    // The maintenance entries, in the order they were registered.
    const std::vector<std::string>& maintenanceEntries() const { return m_maintenance; }
    // The shot driver of `id`, or nullptr.
    const ShotDriver* shots(const std::string& id) const;

private:
    std::map<std::string, ScreenAction> m_actions;
    std::map<std::string, ShotDriver> m_shots;
    std::vector<std::pair<std::string, PictureDriver>> m_pictures;
    std::vector<std::string> m_maintenance;
    std::set<std::string> m_screens;
};

}  // namespace go::forms
