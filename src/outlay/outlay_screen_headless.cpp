/*
 * Lets a script drive the outlay entry screen together with its search and browse screens through
 * one object. Which of the three is active follows from two optionals: m_search set means the
 * search, else m_browse set means the browse, else the entry screen, and most methods test them in
 * that order before falling back to the base class. run() opens the search, searchClosed() turns
 * its outcome into a move or a browse, and ending the browse moves the entry screen to the chosen
 * record.
 */
#include "outlay/outlay_screen_headless.h"

#include "platform/base/ascii.h"

namespace go::outlay {
namespace {

using forms::HeadlessControl;
using forms::HeadlessField;
using forms::ScreenKey;

std::vector<HeadlessField> outlayFields() {
    return {{"date", "支出日期", "999/99/99"},
            {"subject", "會計科目", ""},
            {"detail", "摘　　要", ""},
            {"out", "支出金額", "999999999"},
            {"note", "備        註", ""}};
}

HeadlessControl control(const char* caption, std::function<void()> press) {
    HeadlessControl c;
    c.caption = caption;
    c.enabled = true;
    c.press = std::move(press);
    return c;
}

}  // namespace

// The pointer is copied into the base and into m_parts, not moved, because later initialisers
// still read it. m_screen refers into the parts, which m_parts keeps alive.
OutlayScreenHeadless::OutlayScreenHeadless(std::shared_ptr<OutlayScreenParts> parts, OutlayRun& run,
                                           ui::Dialogs& dialogs, const data::Clock& clock)
    : forms::RecordScreenHeadless(*parts->screen, outlayFields(), parts),
      m_parts(parts),
      m_screen(*parts->screen),
      m_run(run),
      m_dialogs(dialogs),
      m_clock(clock) {}

void OutlayScreenHeadless::run(forms::Button b) {
    if (b != forms::Button::Search) return forms::RecordScreenHeadless::run(b);
    // This override takes Search away from the base class, so it has to check for itself that the
    // button is enabled.
    if (!m_screen.enabled(b)) return;
    // A browse still open is dropped first, so that the search does not run beside it and
    // searchClosed() can replace m_temptst with no browse over it.
    m_browse.reset();
    m_search.emplace(*m_parts->outlay, subjectsFromTable(m_parts->ws, m_parts->dir), m_run,
                     m_dialogs, m_clock);
}

// Called after each confirm or cancel. While the outcome is still Open the search stays up;
// otherwise its record number or result set is taken out before m_search is reset, since the reset
// destroys both holder and outcome.
void OutlayScreenHeadless::searchClosed() {
    const SearchOutcome outcome = m_search->outcome();
    if (outcome == SearchOutcome::Open) return;
    if (outcome == SearchOutcome::OneRow) (void)m_screen.moveFromOutside(m_search->foundRecno());
    if (outcome == SearchOutcome::Browse) {
        m_temptst = m_search->takeResults();
        // The browse is built from the cursor kept in m_temptst, so the cursor is stored first;
        // without a result set no browse opens and the entry screen is active again.
        if (m_temptst) m_browse.emplace(*m_temptst);
    }
    m_search.reset();
}

std::vector<HeadlessField> OutlayScreenHeadless::fields() const {
    if (m_search) {
        // The mask follows the search's date form: two-digit years get 99/99/99, the other form
        // 999/99/99.
        const bool two = m_search->form() == forms::DateForm::TwoDigitYear;
        return {{"date", "支出日期", two ? "99/99/99" : "999/99/99", false, true, true},
                {"subject", "會計科目", "", false, true, true},
                {"detail", "摘　　要", "", false, true, true}};
    }
    if (m_browse) return {};
    return forms::RecordScreenHeadless::fields();
}

// The controls fit the state at the time of the call. Their presses use m_search or m_browse
// directly, so fetch them again after a press has closed a screen.
std::vector<HeadlessControl> OutlayScreenHeadless::controls() {
    if (m_search) {
        return {control("確定",
                        [this] {
                            m_search->confirm();
                            searchClosed();
                        }),
                control("取消", [this] {
                    m_search->cancel();
                    searchClosed();
                })};
    }
    if (m_browse) {
        return {control("結束瀏覽", [this] {
            // The record number is read before the reset destroys the browse; 0 means there is no
            // record to move to.
            const uint32_t recno = m_browse->finish();
            m_browse.reset();
            if (recno != 0) (void)m_screen.moveFromOutside(recno);
        })};
    }
    return forms::RecordScreenHeadless::controls();
}

std::vector<forms::HeadlessList> OutlayScreenHeadless::lists() const {
    if (m_browse) {
        // Each row becomes one line with its cells joined by single blanks, so cells A, B and C
        // give "A B C".
        forms::HeadlessList rows{"temptst", "", {}, false, true, true};
        for (int r = 0; r < m_browse->rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < m_browse->columnCount(); ++c)
                line += (c ? " " : "") + m_browse->cell(r, c);
            rows.rows.push_back(std::move(line));
        }
        return {rows};
    }
    // The search has a pick list of its own, which stands in for the entry screen's while the
    // search is open. The entries are listed even when the list is hidden; pick.shown() is passed
    // along separately.
    const SubjectPickList& pick = m_search ? m_search->pickList() : m_screen.pickList();
    return {{"subject", "", pick.entries(), true, pick.shown(), true}};
}

std::string OutlayScreenHeadless::shown(const std::string& field) const {
    if (m_search) return m_search->value(field);
    return forms::RecordScreenHeadless::shown(field);
}

void OutlayScreenHeadless::edit(const std::string& field, const std::string& big5) {
    if (m_search) {
        m_search->edit(field, big5);
        // subjectTyped() comes after the edit, so that the pick list follows the new text and not
        // the old.
        if (field == "subject") m_search->subjectTyped();
        return;
    }
    forms::RecordScreenHeadless::edit(field, big5);
    if (field == "subject") m_screen.subjectTyped();
}

void OutlayScreenHeadless::enter(const std::string& field) {
    if (m_search) return m_search->focusEntered(field);
    m_screen.focusEntered(field);
}

bool OutlayScreenHeadless::leave(const std::string& field) {
    if (m_search) return m_search->leave(field);
    return forms::RecordScreenHeadless::leave(field);
}

void OutlayScreenHeadless::key(const std::string& where, ScreenKey k) {
    const bool completes =
        k == ScreenKey::Enter || k == ScreenKey::Up || k == ScreenKey::Down || k == ScreenKey::Tab;
    if (m_search) {
        // In the search only the completion keys in the subject count; F2 to F7 do nothing there.
        if (where == "subject" && completes) m_search->completeSubject();
        return;
    }
    static const std::pair<ScreenKey, OutlayKey> kKeys[] = {
        {ScreenKey::F2, OutlayKey::F2},       {ScreenKey::F3, OutlayKey::F3},
        {ScreenKey::F4, OutlayKey::F4},       {ScreenKey::F5, OutlayKey::F5},
        {ScreenKey::F6, OutlayKey::F6},       {ScreenKey::F7, OutlayKey::F7},
        {ScreenKey::Enter, OutlayKey::Enter}, {ScreenKey::Up, OutlayKey::Up},
        {ScreenKey::Down, OutlayKey::Down},   {ScreenKey::Tab, OutlayKey::Tab}};
    // A key without a pair in the table matches nothing and is ignored.
    for (const auto& [screenKey, outlayKey] : kKeys)
        if (screenKey == k) m_screen.key(where, outlayKey);
}

void OutlayScreenHeadless::pick(const std::string& list, size_t index) {
    const int i = static_cast<int>(index);
    // While browsing, the index is a row of temptst whatever list name is given; otherwise only
    // "subject" is accepted.
    if (m_browse) return m_browse->choose(i);
    if (list != "subject") return;
    if (m_search) return m_search->pickSubject(i);
    m_screen.pickSubject(i);
}

std::string OutlayScreenHeadless::state() const {
    if (m_search) return "outsear";
    if (m_browse) return "obrow";
    return forms::RecordScreenHeadless::state();
}

std::string OutlayScreenHeadless::focus() const {
    if (m_search) return m_search->focus();
    if (m_browse) return "temptst";
    return forms::RecordScreenHeadless::focus();
}

// The result set stays readable after the browse has closed, until a later search ends in Browse
// and replaces it. The name is matched without regard to ASCII case.
const xbase::Cursor* OutlayScreenHeadless::cursor(const std::string& name) const {
    return m_temptst && equalsIgnoringAsciiCase(name, "temptst") ? &*m_temptst : nullptr;
}

}  // namespace go::outlay
