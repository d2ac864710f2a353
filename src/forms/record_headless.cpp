/*
 * Lets a record screen be driven without widgets: the cycle's fields, buttons, state and focus are
 * given as plain data, and clicks are passed back to it. Nothing is cached but the field
 * descriptions, so fields() and controls() have to be asked again after each event.
 */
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

// For a field listed in dateFields the mask in its own description is ignored; the form the cycle
// is in decides.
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

// The controls capture this object, so none may be pressed after it is gone. Going through run()
// lets a derived screen handle its own buttons.
std::vector<HeadlessControl> RecordScreenHeadless::controls() {
    return cycleButtons(m_cycle, [this](Button b) { run(b); });
}

void RecordScreenHeadless::run(Button b) {
    m_cycle.press(b);
}

std::string RecordScreenHeadless::state() const {
    return cycleState(m_cycle.mode(), m_cycle.isNewRow());
}

std::string RecordScreenHeadless::focusName(const std::string& target) const {
    return cycleFocusName(target);
}

}  // namespace go::forms
