/*
 * Offers the subject screen to a script as named fields, lists and buttons. m_rollOver decides who
 * answers: while it is empty, calls are passed to the SubjectScreen in the shared parts; once
 * "年度轉檔" has filled it, the fields, buttons, texts and edits are those of the roll-over screen,
 * and focus moves and picks are ignored. When that screen reports itself closed it is dropped and
 * the subject screen rebuilds its lists. The destructor closes the table.
 */
#include "outlay/subject_screen_headless.h"

#include "forms/record_headless.h"

namespace go::outlay {
namespace {

using forms::Button;
using forms::HeadlessControl;
using forms::HeadlessField;

HeadlessControl control(const char* caption, bool enabled, std::function<void()> press) {
    HeadlessControl c;
    c.caption = caption;
    c.enabled = enabled;
    c.press = std::move(press);
    return c;
}

}  // namespace

// m_screen is bound through the member m_parts, because the parameter has been moved from by then;
// this relies on m_parts being declared first.
SubjectScreenHeadless::SubjectScreenHeadless(std::shared_ptr<SubjectScreenParts> parts,
                                             ui::Dialogs& dialogs, const data::Clock& clock)
    : m_parts(std::move(parts)), m_screen(*m_parts->screen), m_dialogs(dialogs), m_clock(clock) {}

SubjectScreenHeadless::~SubjectScreenHeadless() {
    // This destroys the object m_screen refers to, so nothing may use that reference afterwards.
    closeSubjectScreen(*m_parts, m_dialogs);
}

std::vector<HeadlessField> SubjectScreenHeadless::fields() const {
    if (m_rollOver)
        return {{"from", "", "999", false, true, true}, {"to", "年度轉", "999", false, true, true}};
    std::vector<HeadlessField> out = {{"year", "年　　度", "999"},
                                      {"sort_no", "排序編號", "99"},
                                      {"subject", "科目名稱", ""},
                                      {"budget", "預  算  數", "999999999"}};
    for (HeadlessField& f : out) f.enabled = m_screen.fieldEnabled(f.name);
    return out;
}

std::vector<HeadlessControl> SubjectScreenHeadless::controls() {
    if (m_rollOver) {
        RollOverScreen& r = *m_rollOver;
        // Both roll-over buttons end here. Once closed() is true, reset() destroys the object `r`
        // refers to, so `r` must not be used after this call, and controls taken before it have to
        // be fetched anew. While it is still open, nothing changes.
        auto after = [this] {
            if (!m_rollOver->closed()) return;
            m_rollOver.reset();
            m_screen.rollOverClosed();
        };
        return {control("轉檔開始", true,
                        [&r, after] {
                            r.start();
                            after();
                        }),
                control("取消", true, [&r, after] {
                    r.cancel();
                    after();
                })};
    }
    SubjectScreen& s = m_screen;
    std::vector<HeadlessControl> out;
    for (Button b : {Button::Append, Button::Modify, Button::Save, Button::Cancel, Button::Delete})
        out.push_back(control(forms::captionOf(b), s.enabled(b), [&s, b] { s.press(b); }));
    out.push_back(control("重新排序", s.renumberEnabled(), [&s] { s.renumber(); }));
    out.push_back(control("年度轉檔", s.rollOverEnabled(),
                          [this] { m_rollOver.emplace(m_screen.subjects(), m_dialogs, m_clock); }));
    // The press stays empty because the closing itself is done by the destructor; closesScreen
    // marks the button for the caller.
    HeadlessControl back = control(forms::captionOf(Button::Return), s.enabled(Button::Return), {});
    back.closesScreen = true;
    out.push_back(std::move(back));
    return out;
}

std::vector<forms::HeadlessList> SubjectScreenHeadless::lists() const {
    if (m_rollOver) return {};
    forms::HeadlessList years{"year", "",   m_screen.years(),
                              false,  true, m_screen.yearListEnabled()};
    forms::HeadlessList subjects{"subject", "", {}, false, true, m_screen.listEnabled()};
    // A script sees only the text of each entry; order number and budget are columns of
    // listLines(), which is not used here.
    for (const forms::ListEntry& e : m_screen.entries()) subjects.rows.push_back(e.text);
    forms::HeadlessList names{"names", "", m_screen.names(), true, m_screen.namesShown(), true};
    return {years, subjects, names};
}

std::string SubjectScreenHeadless::shown(const std::string& field) const {
    if (m_rollOver) return field == "from" ? m_rollOver->from() : m_rollOver->to();
    return m_screen.shown(field);
}

void SubjectScreenHeadless::edit(const std::string& field, const std::string& big5) {
    if (m_rollOver) {
        if (field == "from") m_rollOver->editFrom(big5);
        if (field == "to") m_rollOver->editTo(big5);
        return;
    }
    m_screen.edit(field, big5);
}

void SubjectScreenHeadless::enter(const std::string& field) {
    if (!m_rollOver) m_screen.focusEntered(field);
}

bool SubjectScreenHeadless::leave(const std::string& field) {
    if (!m_rollOver) m_screen.leave(field);
    return true;
}

void SubjectScreenHeadless::pick(const std::string& list, size_t index) {
    if (m_rollOver) return;
    // For "year" and "names" an index outside the list is ignored by the screen itself, so the
    // range is not checked here.
    const int i = static_cast<int>(index);
    if (list == "year") m_screen.chooseYear(i);
    if (list == "subject") m_screen.choose(i);
    if (list == "names") m_screen.pickName(i);
}

std::string SubjectScreenHeadless::state() const {
    if (m_rollOver) return "tr_year";
    return forms::cycleState(m_screen.mode(), m_screen.isNewRow());
}

std::string SubjectScreenHeadless::focus() const {
    return m_rollOver ? std::string() : forms::cycleFocusName(m_screen.focus());
}

}  // namespace go::outlay
