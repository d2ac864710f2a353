/*
 * Presents a list screen to the headless driver by turning its questions and actions into calls on
 * one ListCycle. Fields and rows are copied out afresh on each call, so a result taken before a
 * press or pick doesn't follow the change. Keys and picks count only when they carry the list name
 * given at construction.
 */
#include "forms/list_headless.h"

namespace go::forms {

ListScreenHeadless::ListScreenHeadless(ListCycle& cycle, std::string list,
                                       std::vector<ListField> fields,
                                       std::shared_ptr<void> keepAlive)
    : m_cycle(cycle),
      m_list(std::move(list)),
      m_fields(std::move(fields)),
      m_keepAlive(std::move(keepAlive)) {}

std::vector<HeadlessField> ListScreenHeadless::fields() const {
    std::vector<HeadlessField> out;
    for (const ListField& f : m_fields) {
        HeadlessField h;
        h.name = f.field;
        h.caption = f.caption;
        h.mask = f.mask.mask();
        h.enabled = m_cycle.fieldEnabled(f.field);
        out.push_back(std::move(h));
    }
    return out;
}

std::vector<HeadlessControl> ListScreenHeadless::controls() {
    return cycleButtons(m_cycle, [this](Button b) { m_cycle.press(b); });
}

std::vector<HeadlessList> ListScreenHeadless::lists() const {
    HeadlessList l;
    l.name = m_list;
    for (const ListEntry& e : m_cycle.entries()) l.rows.push_back(e.text);
    l.enabled = m_cycle.listEnabled();
    return {l};
}

void ListScreenHeadless::key(const std::string& where, ScreenKey k) {
    if (where != m_list || (k != ScreenKey::Up && k != ScreenKey::Down)) return;
    // With no current row the index is -1, so Down asks for entry 0, the first, and Up asks for
    // -2.
    const int to = m_cycle.currentIndex() + (k == ScreenKey::Up ? -1 : 1);
    m_cycle.choose(to);
}

void ListScreenHeadless::pick(const std::string& list, size_t index) {
    if (list == m_list) m_cycle.choose(static_cast<int>(index));
}

}  // namespace go::forms
