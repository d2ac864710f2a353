#include "forms/record_headless.h"

#include <algorithm>

namespace go::forms {

const char* cycleState(Mode mode, bool newRow) {
    if (mode == Mode::Browse) return "browse";
    return newRow ? "append" : "modify";
}

std::string cycleFocusName(const std::string& target) {
    if (target == "append") return captionOf(Button::Append);
    if (target == "save") return captionOf(Button::Save);
    return target;
}

RecordScreenHeadless::RecordScreenHeadless(RecordCycle& cycle, std::vector<HeadlessField> fields,
                                           std::shared_ptr<void> keepAlive)
    : m_cycle(cycle), m_fields(std::move(fields)), m_keepAlive(std::move(keepAlive)) {}

std::string RecordScreenHeadless::maskOf(const HeadlessField& field) const {
    const auto& dates = m_cycle.spec().dateFields;
    if (std::find(dates.begin(), dates.end(), field.name) == dates.end()) return field.mask;
    return m_cycle.dateForm() == DateForm::TwoDigitYear ? "99/99/99"
                                                        : m_cycle.spec().threeDigitDateMask;
}

std::vector<HeadlessField> RecordScreenHeadless::fields() const {
    std::vector<HeadlessField> out = m_fields;
    for (HeadlessField& f : out) {
        f.mask = maskOf(f);
        f.shown = fieldShown(f.name);
        f.enabled = fieldEnabled(f.name);
    }
    return out;
}

std::vector<HeadlessControl> RecordScreenHeadless::controls() {
    return cycleButtons(m_cycle, [this](Button b) { run(b); });
}

void RecordScreenHeadless::run(Button b) {
    switch (b) {
        case Button::First:
            return m_cycle.first();
        case Button::Prev:
            return m_cycle.prev();
        case Button::Next:
            return m_cycle.next();
        case Button::Bottom:
            return m_cycle.bottom();
        case Button::Append:
            return m_cycle.append();
        case Button::Modify:
            return m_cycle.modify();
        case Button::Delete:
            return m_cycle.remove();
        case Button::Save:
            (void)m_cycle.save();
            return;
        case Button::Cancel:
            return m_cycle.cancel();
        default:
            return;
    }
}

std::string RecordScreenHeadless::state() const {
    return cycleState(m_cycle.mode(), m_cycle.isNewRow());
}

std::string RecordScreenHeadless::focusName(const std::string& target) const {
    return cycleFocusName(target);
}

}  // namespace go::forms
