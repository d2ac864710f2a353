/*
 * Presents the income screen, its search and its browse list to a script as a single screen. Two
 * optionals decide which is in front: while m_browse or m_search holds a value it takes the place
 * of the receipt, otherwise calls go to m_screen or the base class. Control runs from run, which
 * opens the search, through searched, which turns a closed search into a move or a browse list, to
 * the button that ends browsing and moves the income screen.
 */
#include "income/income_screen_headless.h"

#include "income/income_fields.h"
#include "platform/text/big5_text.h"

namespace go::income {
namespace {

using forms::HeadlessControl;
using forms::HeadlessField;
using forms::HeadlessList;
using forms::ScreenKey;

// The year box has an empty field name, so this caption is what identifies it to a script. The
// income screen calls the same box "year"; enter and focusName translate between the two.
constexpr const char* kYear = "年度";

std::vector<HeadlessField> incomeHeadlessFields() {
    std::vector<HeadlessField> out;
    for (const IncomeField& f : incomeFields())
        out.push_back({f.name, f.caption, f.mask, false, true, false});
    return out;
}

HeadlessControl button(const char* caption, std::function<void()> press) {
    HeadlessControl c;
    c.caption = caption;
    c.enabled = true;
    c.press = std::move(press);
    return c;
}

// Mapped key by key instead of by a cast, so the two enums need not agree in order. A key without
// a counterpart, such as Del, gives nullopt and is dropped by the caller.
std::optional<IncomeKey> incomeKey(ScreenKey k) {
    switch (k) {
        case ScreenKey::F2:
            return IncomeKey::F2;
        case ScreenKey::F3:
            return IncomeKey::F3;
        case ScreenKey::F4:
            return IncomeKey::F4;
        case ScreenKey::F5:
            return IncomeKey::F5;
        case ScreenKey::Enter:
            return IncomeKey::Enter;
        case ScreenKey::Tab:
            return IncomeKey::Tab;
        case ScreenKey::Up:
            return IncomeKey::Up;
        case ScreenKey::Down:
            return IncomeKey::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

// `parts` must already contain a screen, as it is dereferenced here. Holding the shared pointer
// keeps the screen behind the reference m_screen alive as long as this object.
IncomeScreenHeadless::IncomeScreenHeadless(std::shared_ptr<IncomeScreenParts> parts)
    : forms::RecordScreenHeadless(*parts->screen, incomeHeadlessFields(), parts),
      m_parts(parts),
      m_screen(*parts->screen) {}

std::vector<HeadlessField> IncomeScreenHeadless::fields() const {
    // The browse list has no entry fields; its content is given by lists.
    if (m_browse) return {};
    if (m_search) {
        const std::string date =
            m_search->dateForm() == forms::DateForm::TwoDigitYear ? "99/99/99" : "999/99/99";
        return {{"company", m_search->payerCaption(), "", false, true, true},
                {"indx", "會員編號", "!!!!", false, m_search->indxShown(), true},
                {"from", "收款日期", date, false, true, true},
                {"to", "到", date, false, true, true},
                {"ino", "收據號碼", "9999999999", false, true, true}};
    }
    std::vector<HeadlessField> out = forms::RecordScreenHeadless::fields();
    // The box follows the base class's fields, and the member link and the edit state decide its
    // last two flags, just as they do for the "fee" list.
    out.push_back({"", kYear, "999", false, m_screen.memberLink(), m_screen.yearEnabled()});
    return out;
}

bool IncomeScreenHeadless::fieldShown(const std::string& field) const {
    return m_screen.fieldShown(field);
}

std::vector<HeadlessControl> IncomeScreenHeadless::controls() {
    if (m_browse)
        return {button("結束瀏覽", [this] {
            // The record number has to be fetched before the reset destroys the browse list. The
            // move comes last, when the receipt is in front again.
            const uint32_t rec = m_browse->finish();
            m_browse.reset();
            (void)m_screen.moveFromOutside(rec);
        })};
    if (m_search)
        return {button("確定",
                       [this] {
                           // The search may still be open after this, in which case searched does
                           // nothing and its fields stay in front.
                           m_search->ok();
                           searched();
                       }),
                button("取消", [this] {
                    m_search->cancel();
                    searched();
                })};
    return forms::RecordScreenHeadless::controls();
}

void IncomeScreenHeadless::run(forms::Button b) {
    if (b != forms::Button::Search) return forms::RecordScreenHeadless::run(b);
    // The base class's handling is bypassed for this button, so whether it is enabled has to be
    // asked here.
    if (m_screen.enabled(b))
        m_search.emplace(*m_parts->store, *m_parts->dialogs, *m_parts->clock, m_screen.kind());
}

void IncomeScreenHeadless::searched() {
    if (!m_search || !m_search->closed()) return;
    // Whatever the search found must be taken out before the reset below destroys it; the browse
    // list is therefore moved into m_browse, not referred to.
    if (auto rec = m_search->moveTo()) (void)m_screen.moveFromOutside(*rec);
    if (m_search->browse()) m_browse = std::move(*m_search->browse());
    m_search.reset();
}

std::vector<HeadlessList> IncomeScreenHeadless::lists() const {
    if (m_browse) {
        HeadlessList rows{"temptst", "", {}, false, true, true};
        for (size_t r = 0; r < m_browse->rows().size(); ++r) {
            std::string line;
            // Cells are joined by one blank, with none before the first column.
            for (size_t c = 0; c < m_browse->columns().size(); ++c)
                line += (c ? " " : "") + text::trim(m_browse->cell(r, c));
            rows.rows.push_back(line);
        }
        return {rows};
    }
    if (m_search) return {};
    HeadlessList fees{"fee", "年度繳費狀況",        {},
                      false, m_screen.memberLink(), m_screen.yearEnabled()};
    // The rows keep the order of feeYears(), because the position a script selects is handed to
    // deleteYear as it is.
    for (const members::FeeYear& y : m_screen.feeYears()) fees.rows.push_back(text::trim(y.year));
    HeadlessList pick{"member", "", {}, true, m_screen.pickShown(), true};
    if (m_screen.pickShown()) {
        const MemberPickList& list = m_screen.pickList();
        for (size_t r = 0; r < list.size(); ++r) {
            const PickEntry& e = list.at(r);
            // The value the list is ordered by comes first in the line. Rows keep the positions of
            // the list, so pick can pass its index on unchanged.
            pick.rows.push_back(list.order() == PickOrder::Number
                                    ? e.indx + " " + text::trim(e.name) + " " + text::trim(e.addr)
                                    : text::trim(e.name) + " " + e.indx + " " + text::trim(e.addr));
        }
    }
    return {fees, pick};
}

std::string IncomeScreenHeadless::shown(const std::string& field) const {
    if (m_search) return m_search->text(field);
    if (field == kYear) return m_screen.yearText();
    return forms::RecordScreenHeadless::shown(field);
}

void IncomeScreenHeadless::edit(const std::string& field, const std::string& big5) {
    if (m_search) return m_search->edit(field, big5);
    if (field == kYear) return m_screen.editYear(big5);
    forms::RecordScreenHeadless::edit(field, big5);
}

void IncomeScreenHeadless::enter(const std::string& field) {
    if (m_search || m_browse) return;
    m_screen.focusEntered(field == kYear ? "year" : field);
}

bool IncomeScreenHeadless::leave(const std::string& field) {
    if (m_search) {
        // The result is kept first, since searched may destroy the search.
        const bool ok = m_search->leave(field);
        searched();
        return ok;
    }
    if (field != kYear) return forms::RecordScreenHeadless::leave(field);
    m_screen.leaveYear();
    return true;
}

void IncomeScreenHeadless::key(const std::string& where, ScreenKey k) {
    if (m_search || m_browse) return;
    if (where == "fee") {
        // Uses the row last picked in the list, or 0 before a pick. A position left over from a
        // longer list is ignored by deleteYear.
        if (k == ScreenKey::Del) m_screen.deleteYear(static_cast<int>(m_feeSelected));
        return;
    }
    if (where == kYear) {
        if (k == ScreenKey::Enter) m_screen.leaveYear();
        return;
    }
    if (auto ik = incomeKey(k)) (void)m_screen.key(where, *ik);
}

void IncomeScreenHeadless::pick(const std::string& list, size_t index) {
    if (list == "temptst" && m_browse) return m_browse->highlight(index);
    // Selecting a year only remembers its position; nothing is deleted until Del arrives in key.
    if (list == "fee") m_feeSelected = index;
    if (list == "member") m_screen.pick(index);
}

std::string IncomeScreenHeadless::state() const {
    if (m_browse) return m_browse->variant() == BrowseVariant::Full ? "ibrow1" : "ibrow2";
    if (m_search) return "insear";
    return forms::RecordScreenHeadless::state();
}

std::string IncomeScreenHeadless::focus() const {
    if (m_browse) return "temptst";
    if (m_search) return m_search->focus();
    return forms::RecordScreenHeadless::focus();
}

bool IncomeScreenHeadless::editing() const {
    // An open search or browse list counts as editing whatever the state of the receipt behind it.
    return m_search || m_browse || forms::RecordScreenHeadless::editing();
}

std::string IncomeScreenHeadless::focusName(const std::string& target) const {
    if (target == "year") return kYear;
    return forms::RecordScreenHeadless::focusName(target);
}

}  // namespace go::income
