/*
 * Maps menu ids to actions and opens screens so that one id has at most one window in the area.
 * addScreen() wraps a maker in an action, and run() starts whatever is registered; the screen is
 * built only then, not at registration.
 */
#include "forms/screen_registry_view.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "forms/main_table.h"
#include "platform/ui/screen_window.h"

namespace go::forms {
namespace {

// A screen that is open already is brought to the front rather than opened twice over the same
// tables.
bool raiseOpen(QMdiArea* area, const std::string& id) {
    if (area == nullptr) return false;
    const QString wanted = QString::fromStdString(id);
    for (QMdiSubWindow* sub : area->subWindowList()) {
        // A subwindow holding something other than a ScreenWindow gives nullptr and is passed
        // over.
        auto* screen = qobject_cast<ui::ScreenWindow*>(sub->widget());
        if (screen != nullptr && screen->screenId() == wanted) {
            area->setActiveSubWindow(sub);
            return true;
        }
    }
    return false;
}

}  // namespace

void ScreenRegistry::add(std::string id, ScreenAction action, EntryKind kind) {
    // An id registered again keeps its first place in the list, while its action below is
    // replaced.
    if (kind == EntryKind::Maintenance &&
        std::find(m_maintenance.begin(), m_maintenance.end(), id) == m_maintenance.end()) {
        m_maintenance.push_back(id);
    }
    m_actions[std::move(id)] = std::move(action);
}

void ScreenRegistry::addScreen(std::string id, ScreenMaker make, EntryKind kind) {
    // The action holds its own copy of the id, because the parameter is moved away below. The
    // check for an open screen comes before make(), so raising one opens no tables.
    ScreenAction action = [id, make = std::move(make)](ScreenContext& ctx) {
        if (raiseOpen(ctx.area, id)) return;
        Result<ui::ScreenWindow*> view = make(ctx.dialogs);
        if (!succeeded(view.status(), ctx.dialogs)) return;
        ctx.openScreen(*view);
    };
    m_screens.insert(id);
    add(std::move(id), std::move(action), kind);
}

void ScreenRegistry::addDialog(std::string id, ScreenAction action) {
    m_screens.insert(id);
    add(std::move(id), std::move(action));
}

bool ScreenRegistry::run(const std::string& id, ScreenContext& context) const {
    auto it = m_actions.find(id);
    if (it == m_actions.end()) return false;
    it->second(context);
    return true;
}

const ShotDriver* ScreenRegistry::shots(const std::string& id) const {
    auto it = m_shots.find(id);
    return it == m_shots.end() ? nullptr : &it->second;
}

}  // namespace go::forms
