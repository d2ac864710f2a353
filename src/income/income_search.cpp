/*
 * Searches the income rows and holds the result for a browse screen, without any window. Texts
 * arrive through edit(); leave() checks dates and starts a search by number or receipt, while ok()
 * starts the one by payer. Each of these ends in run(), which filters the rows and either closes
 * the search or leaves it open for another try. Once closed, the search ignores further edits, and
 * its outcome is read from moveTo() and browse().
 */
#include "income/income_search.h"

#include <algorithm>

#include "data/number_text.h"
#include "income/income_fields.h"
#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::income {
namespace {

// Lookups return references, so a missing key needs an object that outlives the call.
const std::string kEmpty;

}  // namespace

const std::string& IncomeHit::operator[](const std::string& field) const {
    auto it = values.find(field);
    return it == values.end() ? kEmpty : it->second;
}

// Both lists are built once and live until the program ends, so the returned reference stays
// valid. The insurance list leaves out indx, in2, in4, in12 and in13.
const std::vector<BrowseColumn>& browseColumns(BrowseVariant v) {
    static const std::vector<BrowseColumn> full = {
        {"日期", "date"},     {"收據號碼", "ino"},
        {"會籍編號", "indx"}, {"商號名稱(姓名)", "company"},
        {"總金額", "total"},  {"入會費", "in1"},
        {"樂捐", "in2"},      {"常年", "in3"},
        {"應收", "in4"},      {"異動費", "in12"},
        {"業務費", "in13"},   {"什收入", "in7"},
        {"勞保費", "in8"},    {"健保費", "in9"},
        {"眷屬健保", "in10"}, {"上年度結餘款", "in11"},
        {"備註", "note"}};
    static const std::vector<BrowseColumn> insurance = {
        {"日期", "date"},     {"收據號碼", "ino"},      {"商號名稱(姓名)", "company"},
        {"總金額", "total"},  {"入會費", "in1"},        {"常年", "in3"},
        {"什收入", "in7"},    {"勞保費", "in8"},        {"健保費", "in9"},
        {"眷屬健保", "in10"}, {"上年度結餘款", "in11"}, {"備註", "note"}};
    return v == BrowseVariant::Full ? full : insurance;
}

// Row and column must be in range; neither is checked. Text fields are returned as stored, while a
// negative amount is shown as 0.
std::string IncomeBrowse::cell(size_t row, size_t column) const {
    const BrowseColumn& c = columns()[column];
    const std::string& v = m_rows[row][c.field];
    if (!isAmountField(c.field)) return v;
    const long long n = data::numberValue(v);
    return data::withThousandsSeparators(n < 0 ? 0 : n);
}

// Receipt numbers are compared as text, so "10" would sort before "9". Rows equal in both keys
// keep their table order.
void orderHits(std::vector<IncomeHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const IncomeHit& a, const IncomeHit& b) {
        const int d = data::compareRocDates(a["date"], b["date"]);
        return d != 0 ? d < 0 : a["ino"] < b["ino"];
    });
}

// The date form is chosen once from the clock, and both dates start as blanks in that form.
IncomeSearch::IncomeSearch(const IncomeRows& rows, ui::Dialogs& dialogs, const data::Clock& clock,
                           std::string kind)
    : m_rows(rows),
      m_dialogs(dialogs),
      m_kind(std::move(kind)),
      m_form(data::typesTwoDigitYear(clock) ? forms::DateForm::TwoDigitYear
                                            : forms::DateForm::ThreeDigitYear) {
    m_texts["from"] = forms::blankDateIn(m_form);
    m_texts["to"] = forms::blankDateIn(m_form);
}

std::string IncomeSearch::payerCaption() const {
    return income::payerCaption(m_kind);
}

const std::string& IncomeSearch::text(const std::string& field) const {
    auto it = m_texts.find(field);
    return it == m_texts.end() ? kEmpty : it->second;
}

void IncomeSearch::edit(const std::string& field, const std::string& t) {
    if (!m_closed) m_texts[field] = t;
}

// With two-digit years a space is put in front, giving the width of a three-digit year: a date
// starting "99" then starts " 99".
std::string IncomeSearch::stored(const std::string& dateField) const {
    std::string t = text(dateField);
    if (m_form == forms::DateForm::TwoDigitYear) t.insert(t.begin(), ' ');
    return t;
}

// A refused date keeps its corrected text and the focus. Leaving "to" also checks that both dates,
// if filled, do not cross years, and then sends the focus to "from". A filled number or receipt
// starts a search and returns true whatever it finds, so callers must look at closed() and focus()
// afterwards.
bool IncomeSearch::leave(const std::string& field) {
    if (m_closed) return true;
    if (field == "from" || field == "to") {
        forms::DateCheck c = forms::checkDateField(text(field), m_form, {true});
        m_texts[field] = c.text;
        if (!c.accepted) {
            if (c.message) m_dialogs.message(*c.message);
            m_focus = field;
            return false;
        }
        if (field == "to" && !forms::holdsOnlySeparators(text("to")) &&
            !forms::holdsOnlySeparators(text("from")) &&
            forms::crossesYears(text("from"), text("to"), m_form)) {
            m_dialogs.message(forms::crossYearMessage());
            m_focus = "from";
            return false;
        }
        return true;
    }
    if (field == "indx" && indxShown() && !text::isBlank(text("indx"))) run(By::Number);
    if (field == "ino" && !text::isBlank(text("ino"))) run(By::Receipt);
    return true;
}

bool IncomeSearch::inRange(const std::string& date, const std::string& from,
                           const std::string& to) const {
    return data::compareRocDates(date, from) >= 0 && data::compareRocDates(date, to) <= 0;
}

void IncomeSearch::run(By by) {
    std::string from = stored("from");
    std::string to = stored("to");
    const bool fromBlank = data::isBlankDate(from);
    const bool toBlank = data::isBlankDate(to);
    // One date alone means that single day, and dates in reverse order are swapped. With both
    // blank the range is ignored.
    if (fromBlank)
        from = to;
    else if (toBlank)
        to = from;
    else if (data::compareRocDates(from, to) > 0)
        std::swap(from, to);
    const bool dated = !(fromBlank && toBlank);

    const std::string payer = text::trim(text("company"));
    const std::string number = data::formMemberNumber(text("indx"));
    const std::string receipt = data::formReceiptNumber(text("ino"));
    std::vector<IncomeHit> hits;
    // The loop keeps the returned rows alive and owns them, so matches can be moved out instead of
    // copied.
    for (IncomeHit& row : m_rows.incomeRows()) {
        if (dated && !inRange(row["date"], from, to)) continue;
        bool match = false;
        switch (by) {
            case By::Payer:
                match = text::containsChars(row["company"], payer);
                break;
            case By::Number:
                match = row["indx"] == number;
                break;
            case By::Receipt:
                match = row["ino"] == receipt;
                break;
        }
        if (match) hits.push_back(std::move(row));
    }
    // Answering no closes the search without an outcome. Answering yes keeps it open and sets the
    // focus for the next try; after a payer search that is the membership number, or the payer
    // where kind "04" hides the number.
    if (hits.empty()) {
        if (!m_dialogs.askYesNo("＊　查無相關資料,是否繼續?　＊", "找不到記錄",
                                ui::Icon::Question)) {
            m_closed = true;
            return;
        }
        if (by == By::Payer)
            m_focus = indxShown() ? "indx" : "company";
        else
            m_focus = by == By::Number ? "indx" : "ino";
        return;
    }
    m_closed = true;
    orderHits(hits);
    if (hits.size() == 1) {
        m_moveTo = hits.front().rec;
        return;
    }
    // Since leave() does not search by number for kind "04", the insurance layout appears only for
    // its receipt searches; its payer searches use the full one.
    const bool insurance = m_kind == "04" && by != By::Payer;
    m_browse.emplace(std::move(hits), insurance ? BrowseVariant::Insurance : BrowseVariant::Full);
}

void IncomeSearch::ok() {
    if (!m_closed) run(By::Payer);
}

void IncomeSearch::cancel() {
    m_closed = true;
}

}  // namespace go::income
