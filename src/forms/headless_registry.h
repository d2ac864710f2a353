#pragma once
// The registry of what a script can open without a window: each subsystem registers its screens
// (a maker that opens the tables and the controller and wraps them in a HeadlessScreen) and its
// programs without a screen, by menu id, in a Qt-free file of its own; the shell's one list calls
// every subsystem's registration. The Qt registry (screen_registry_view.h) is the program's.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "forms/entry_kind.h"
#include "forms/headless_screen.h"
#include "platform/base/status.h"
#include "platform/ui/dialogs.h"

namespace go::forms {

// Opens a screen's tables and controller; questions go to the dialogs given. The errors of
// opening the tables.
using HeadlessMaker = std::function<Result<std::unique_ptr<HeadlessScreen>>(ui::Dialogs&)>;
// Runs a program that has no screen to its end; what it has to say goes through the dialogs.
using HeadlessProgram = std::function<void(ui::Dialogs&)>;

class HeadlessRegistry {
public:
    // Registers under `id`, replacing an earlier entry of that id.
    void addScreen(std::string id, HeadlessMaker make, EntryKind kind = EntryKind::Menu);
    void addProgram(std::string id, HeadlessProgram run, EntryKind kind = EntryKind::Menu);
    // Another name for a registered id (a menu entry's caption), matched as captions are.
    void addName(std::string_view name, std::string id);

    // The id `name` stands for: a registered id, or a name given to addName; empty otherwise.
    std::string idOf(std::string_view name) const;
    bool has(const std::string& id) const { return m_screens.count(id) || m_programs.count(id); }
    // The maker or program of `id`, or nullptr.
    const HeadlessMaker* screen(const std::string& id) const;
    const HeadlessProgram* program(const std::string& id) const;
    // True when `id` was registered as a maintenance entry.
    bool isMaintenance(const std::string& id) const { return m_maintenance.count(id) != 0; }

private:
    std::map<std::string, HeadlessMaker> m_screens;
    std::map<std::string, HeadlessProgram> m_programs;
    std::map<std::string, std::string> m_names;  // caption key -> id
    std::set<std::string> m_maintenance;
};

// The HeadlessScreen `make` builds over opened `parts`, or the error that opening them gave.
template <typename Parts, typename Make>
Result<std::unique_ptr<HeadlessScreen>> headlessOver(Result<Parts> parts, Make make) {
    if (!parts) return parts.status();
    return std::unique_ptr<HeadlessScreen>(make(std::move(*parts)));
}

}  // namespace go::forms
