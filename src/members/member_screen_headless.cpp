/*
 * Operates the member screen without widgets: fields, controls and lists are given out as plain
 * data, and edits, keys and picks become calls on MemberScreen. The paid year, the fee list and
 * the pick lists are handled here, while the common record-screen work goes to
 * RecordScreenHeadless. The screen calls the paid year "year" and callers use its caption, so
 * enter() and focusName() translate between the two. The selected fee row is remembered here,
 * because the screen takes an index with each deletion.
 */
#include "members/member_screen_headless.h"

#include "members/member_fields.h"
#include "platform/base/ascii.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::members {
namespace {

using forms::ControlKind;
using forms::HeadlessControl;
using forms::HeadlessField;
using forms::HeadlessList;
using forms::ScreenKey;

// The new paid year edits no field of the member table; it goes by its caption.
constexpr const char* kYear = "年度";
// lists() gives out this name, and key() and pick() compare against it; kPhraseList is used
// likewise for picks and as a focus name.
constexpr const char* kFeeList = "fee";
constexpr const char* kPhraseList = "sentence";

// The masks are the fixed ones of the field table; maskOf() gives the one that fits the current
// state.
std::vector<HeadlessField> memberFields() {
    std::vector<HeadlessField> out;
    for (const MemberField& f : memberEntryFields())
        out.push_back({f.name, f.caption, f.mask, f.name == "mem1", true, false});
    return out;
}

HeadlessControl checkBox(const char* caption, bool shown, bool enabled, bool checked,
                         std::function<void()> press) {
    HeadlessControl c;
    c.caption = caption;
    c.kind = ControlKind::CheckBox;
    c.shown = shown;
    c.enabled = enabled;
    c.checked = checked;
    c.press = std::move(press);
    return c;
}

// A button is built as a check box that is never checked, then given its own kind.
HeadlessControl button(const char* caption, bool shown, bool enabled, std::function<void()> press) {
    HeadlessControl c = checkBox(caption, shown, enabled, false, std::move(press));
    c.kind = ControlKind::Button;
    return c;
}

}  // namespace

// `parts` is copied to the base and not moved, because the initializer of m_screen still reads it
// afterwards.
MemberScreenHeadless::MemberScreenHeadless(std::shared_ptr<MemberScreenParts> parts)
    : forms::RecordScreenHeadless(*parts->screen, memberFields(), parts),
      m_screen(*parts->screen) {}

std::vector<HeadlessField> MemberScreenHeadless::fields() const {
    std::vector<HeadlessField> out = forms::RecordScreenHeadless::fields();
    // Comes after the base's fields and takes its enabled state from yearEnabled(), which does not
    // depend on the mode.
    out.push_back({"", kYear, kYearMask, false, true, m_screen.yearEnabled()});
    return out;
}

std::string MemberScreenHeadless::maskOf(const HeadlessField& field) const {
    return m_screen.maskOf(field.name);
}

// Covers the fields that come and go: the withdrawal fields with the member's flag, the route with
// the association.
bool MemberScreenHeadless::fieldShown(const std::string& field) const {
    if (field == "del_reason" || field == "del_date") return m_screen.withdrawalShown();
    if (field == "grad1") return m_screen.qualificationRouteShown();
    return true;
}

std::vector<HeadlessControl> MemberScreenHeadless::controls() {
    std::vector<HeadlessControl> out = forms::RecordScreenHeadless::controls();
    // Capturing this reference by reference binds the lambdas to the screen itself, so they can be
    // pressed after the method has returned.
    MemberScreen& s = m_screen;
    out.push_back(button("異動查詢", true, s.changeQueryEnabled(), [&s] { s.changeQuery(); }));
    out.push_back(
        button("復會", s.reinstateVisible(), s.reinstateEnabled(), [&s] { s.reinstate(); }));
    // The state is captured by value, so a press sets the opposite of what this list showed. Built
    // with the box off, the control passes true, and pressing it again passes true again; fetch
    // the controls anew to toggle back.
    const bool representative = s.flag("oname2");
    out.push_back(checkBox("會員代表", true, s.representativeEnabled(), representative,
                           [&s, representative] { s.setRepresentative(!representative); }));
    const bool withdrawn = s.flag("del_flag");
    out.push_back(checkBox("退會", s.delFlagShown(), s.delFlagEnabled(), withdrawn,
                           [&s, withdrawn] { s.tickWithdrawn(!withdrawn); }));
    return out;
}

void MemberScreenHeadless::run(forms::Button b) {
    if (b == forms::Button::Search) return m_screen.search();
    if (b == forms::Button::Print) return m_screen.print();
    forms::RecordScreenHeadless::run(b);
}

// Rows keep the order of the screen's own lists, because pick() and the Del key hand their index
// straight back to it.
std::vector<HeadlessList> MemberScreenHeadless::lists() const {
    // cancelled() does not itself close the category and route lists, so edit mode is tested along
    // with their flags.
    const bool editing = m_screen.mode() == forms::Mode::Edit;
    HeadlessList fees{kFeeList, "繳費狀況", {}, false, true, m_screen.yearEnabled()};
    for (const FeeYear& y : m_screen.feeYears()) fees.rows.push_back(text::trim(y.year));
    HeadlessList categories{
        "bsep", "", m_screen.categories(), true, editing && m_screen.categoryListShown(), true};
    HeadlessList routes{
        "grad1", "", MemberScreen::routes(), true, editing && m_screen.routeListShown(), true};
    HeadlessList phrases{
        kPhraseList, "", m_screen.phraseList().phrases(), true, m_screen.phraseList().visible(),
        true};
    return {fees, categories, routes, phrases};
}

std::string MemberScreenHeadless::shown(const std::string& field) const {
    return field == kYear ? m_screen.yearText() : forms::RecordScreenHeadless::shown(field);
}

void MemberScreenHeadless::edit(const std::string& field, const std::string& big5) {
    if (field == kYear) return m_screen.editYear(big5);
    forms::RecordScreenHeadless::edit(field, big5);
}

// Moving to a field closes an open phrase list first, as leaving the list would.
void MemberScreenHeadless::enter(const std::string& field) {
    if (m_screen.phraseList().visible()) m_screen.phraseListLeft();
    m_screen.focusEntered(field == kYear ? "year" : field);
}

// The year reports success even when it was refused: leaveYear() has by then shown any message and
// chosen the next focus.
bool MemberScreenHeadless::leave(const std::string& field) {
    if (field != kYear) return forms::RecordScreenHeadless::leave(field);
    m_screen.leaveYear();
    return true;
}

void MemberScreenHeadless::key(const std::string& where, ScreenKey k) {
    if (where == kFeeList) {
        const size_t count = m_screen.feeYears().size();
        // deleteYear() ignores an index outside the list, which also covers an empty one.
        if (k == ScreenKey::Del) m_screen.deleteYear(static_cast<int>(m_feeSelected));
        if (k == ScreenKey::Up && m_feeSelected > 0) --m_feeSelected;
        // Written as an addition because count - 1 would wrap round on an empty list. With three
        // years the selection stops at 2, since 2 + 1 is not below 3.
        if (k == ScreenKey::Down && m_feeSelected + 1 < count) ++m_feeSelected;
        return;
    }
    if (where == kYear) {
        if (k == ScreenKey::Enter) m_screen.leaveYear();
        return;
    }
    // F5 types the phrase where the caret is: after the text the field holds.
    const size_t caret = text::decode(text::rtrim(shown(where))).size();
    switch (k) {
        case ScreenKey::F2:
            return m_screen.key(where, MemberKey::F2);
        case ScreenKey::F3:
            return m_screen.key(where, MemberKey::F3);
        case ScreenKey::F5:
            return m_screen.key(where, MemberKey::F5, caret);
        case ScreenKey::Enter:
            return m_screen.key(where, MemberKey::Enter);
        default:
            return;
    }
}

// A pick in the fee list only moves the selection; in the other lists it makes the choice at once.
void MemberScreenHeadless::pick(const std::string& list, size_t index) {
    const int i = static_cast<int>(index);
    if (list == kFeeList) m_feeSelected = index;
    if (list == "bsep") m_screen.pickCategory(i);
    if (list == "grad1") m_screen.pickRoute(i);
    if (list == kPhraseList) m_screen.pickPhrase(i);
}

// Null until something has been printed, or for another name. The pointer leads into the screen's
// last print job, so the next successful print() makes it stale.
const xbase::Cursor* MemberScreenHeadless::cursor(const std::string& name) const {
    const auto& job = m_screen.lastPrint();
    return job && equalsIgnoringAsciiCase(name, job->set.name()) ? &job->set : nullptr;
}

// The reverse of the translation in enter(), with the phrase list added, which takes the focus
// after F5.
std::string MemberScreenHeadless::focusName(const std::string& target) const {
    if (target == "year") return kYear;
    if (target == "phrases") return kPhraseList;
    return forms::RecordScreenHeadless::focusName(target);
}

}  // namespace go::members
