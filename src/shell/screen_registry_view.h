#pragma once
// The main window's registry of what each menu id does. The shell registers its own commands;
// each subsystem registers its screens by id ("member1", "income_m", ...). A menu entry whose id
// has nothing registered says that its screen is not available yet.

#include <QString>
#include <functional>
#include <map>
#include <string>

class QMainWindow;
class QMdiArea;

namespace go::ui {
class Dialogs;
class ScreenWindow;
}  // namespace go::ui

namespace go::shell {

class SettingsFiles;

// What a registered action may use.
struct ShellContext {
    ui::Dialogs& dialogs;
    const SettingsFiles& settings;
    QMainWindow* window = nullptr;
    QMdiArea* area = nullptr;
    // Shows a working screen inside the main window (with the program's icon).
    std::function<void(ui::ScreenWindow*)> openScreen;
};

using ShellAction = std::function<void(ShellContext&)>;

class ScreenRegistry {
public:
    // Replaces an earlier action of the same id.
    void add(std::string id, ShellAction action) { m_actions[std::move(id)] = std::move(action); }
    bool has(const std::string& id) const { return m_actions.count(id) != 0; }
    // Runs the action of `id`; false when none is registered.
    bool run(const std::string& id, ShellContext& context) const;

private:
    std::map<std::string, ShellAction> m_actions;
};

}  // namespace go::shell
