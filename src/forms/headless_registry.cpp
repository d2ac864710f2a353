/*
 * Keeps screens and programs in two maps by id, with captions as a second way to an id. Lookups go
 * through idOf() to an id, then to screen() or program(), which return nullptr for the other kind.
 */
#include "forms/headless_registry.h"

namespace go::forms {

void HeadlessRegistry::addScreen(std::string id, HeadlessMaker make, EntryKind kind) {
    // An id lives in one map only, so registering it as a screen drops a program of that id.
    m_programs.erase(id);
    if (kind == EntryKind::Maintenance) m_maintenance.insert(id);
    m_screens[std::move(id)] = std::move(make);
}

void HeadlessRegistry::addProgram(std::string id, HeadlessProgram run, EntryKind kind) {
    m_screens.erase(id);
    if (kind == EntryKind::Maintenance) m_maintenance.insert(id);
    m_programs[std::move(id)] = std::move(run);
}

void HeadlessRegistry::addName(std::string_view name, std::string id) {
    const std::string key = captionKey(name);
    if (!key.empty()) m_names[key] = std::move(id);
}

std::string HeadlessRegistry::idOf(std::string_view name) const {
    const std::string wanted(name);
    if (has(wanted)) return wanted;
    auto it = m_names.find(captionKey(name));
    // The target is checked here rather than in addName(), so a caption may be added before its
    // id.
    return it != m_names.end() && has(it->second) ? it->second : std::string();
}

const HeadlessMaker* HeadlessRegistry::screen(const std::string& id) const {
    auto it = m_screens.find(id);
    return it == m_screens.end() ? nullptr : &it->second;
}

const HeadlessProgram* HeadlessRegistry::program(const std::string& id) const {
    auto it = m_programs.find(id);
    return it == m_programs.end() ? nullptr : &it->second;
}

}  // namespace go::forms
