/*
 * Drives the entry of one income receipt through hooks of the record cycle: defaults or the start
 * of a modification, then edits and field leaves, then the save check and the write. The receipt's
 * values live in the table buffer and are changed through putField, while the accepted amounts,
 * the pick list state and the loaded fee years are kept beside it. A typed amount passes through
 * amountTyped, which keeps the subtotal in step, and checkSave repeats the number and subtotal
 * checks before the row is written.
 */
#include "income/income_screen.h"

#include <algorithm>

#include "data/number_text.h"
#include "income/income_fields.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::income {
namespace {

constexpr long long kTotalLimit = 99999999;  // `total` holds eight digits
constexpr const char* kTotalTooLarge = "[ 金額小計 ]超過 99,999,999 元,此金額無法輸入!";

forms::RecordScreenSpec incomeSpec() {
    forms::RecordScreenSpec spec;
    // `total` is computed by putTotal, so it is not handed to the cycle as an entry field.
    for (const IncomeField& f : incomeFields())
        if (f.name != "total") spec.fields.push_back(f.name);
    spec.required = {{"date", "[ 日期 ]空白,請重新輸入!"},
                     {"company", "[ 商號名稱(姓名) ]空白,請重新輸入!"}};
    spec.readOnly = {"in12", "in13", "total"};
    spec.dateFields = {"date"};
    spec.appendFocus = "date";
    spec.modifyFocus = "in1";
    spec.hasSearch = true;
    spec.hasPrint = false;
    return spec;
}

// The digits of an amount as typed or stored (separators and blanks dropped).
std::string digitsOf(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    // Leading zeros go too: "007" gives "7" and "000" gives an empty string, so the length
    // compared with a field's digit limit counts significant digits only.
    const size_t nonZero = out.find_first_not_of('0');
    return nonZero == std::string::npos ? std::string() : out.substr(nonZero);
}

// Blank and zero both come out as 0. The empty test is needed because std::stoll throws on an
// empty string.
long long amountValue(std::string_view stored) {
    const std::string d = digitsOf(stored);
    return d.empty() ? 0 : std::stoll(d);
}

// A ROC year key that can be recorded: one to three digits, not year 0.
bool recordableYear(const std::string& year) {
    // The length is tested before std::stoi so that the number is small enough to convert: "113"
    // passes, "1130" stops at the length and "000" at the last test.
    return !year.empty() && year.size() <= 3 &&
           std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           std::stoi(year) > 0;
}

std::string utf8(std::string_view big5) {
    return text::decodeToUtf8(big5);
}

}  // namespace

// Members are initialised in declaration order, so m_setup must stay declared before m_pick, which
// reads the kind from it after `setup` has been moved away. The current members are read once,
// here; without a member link the pick list starts empty.
IncomeScreen::IncomeScreen(forms::MainTable& table, IncomeStore& store, ui::Dialogs& dialogs,
                           const data::Clock& clock, IncomeScreenSetup setup)
    : forms::RecordCycle(table, dialogs, clock, incomeSpec()),
      m_store(store),
      m_setup(std::move(setup)),
      m_pick(hasMemberLink(m_setup.kind) ? store.currentMembers() : std::vector<PickEntry>{}) {}

bool IncomeScreen::memberLink() const {
    return hasMemberLink(m_setup.kind);
}

bool IncomeScreen::fieldShown(const std::string& field) const {
    return income::fieldShown(field, m_setup.kind);
}

std::string IncomeScreen::payerCaption() const {
    return income::payerCaption(m_setup.kind);
}

std::string IncomeScreen::shown(const std::string& field) const {
    // At end of file there is no row to take an amount from, so the base class decides what is
    // shown.
    if (!isAmountField(field) || table().isEof()) return forms::RecordCycle::shown(field);
    const long long value = amountValue(table().get(field));
    // While editing, an amount is its plain digits (none for zero), so typing extends it.
    if (mode() == forms::Mode::Edit && field != "total")
        return value == 0 ? std::string() : std::to_string(value);
    return data::withThousandsSeparators(value);
}

void IncomeScreen::fillDefaults() {
    putField("indx", "");
    // A new receipt's amounts are 0, not blank, so every reader adds them up alike.
    for (const std::string& f : summedAmounts()) putField(f, "0");
    putField("total", "0");
    // The number is carried over as it was saved, not counted up; checkReceipt still judges it
    // when the field is left.
    if (m_carried) {
        putField("date", m_carried->first);
        putField("ino", m_carried->second);
    }
    // A new receipt needs its own snapshot of accepted amounts, or a refused entry would bring
    // back one from the receipt edited before.
    startModify();
}

// The snapshot has to be taken before the first edit, since amountTyped puts these values back
// when it refuses an entry. Zero is held as an empty string.
void IncomeScreen::startModify() {
    m_accepted.clear();
    for (const std::string& f : summedAmounts()) m_accepted[f] = digitsOf(table().get(f));
}

// Adds up the buffer afresh instead of keeping a running sum, so an amount that did not pass
// through amountTyped is counted as well.
long long IncomeScreen::subtotal() const {
    long long sum = 0;
    for (const std::string& f : summedAmounts()) sum += amountValue(table().get(f));
    return sum;
}

bool IncomeScreen::putTotal() {
    return putField("total", std::to_string(subtotal()));
}

// Judges the amount already in the buffer and either accepts it or puts the last accepted one
// back. `field` must be a name findIncomeField knows, because the digit limit is read straight
// from its result.
bool IncomeScreen::amountTyped(const std::string& field) {
    const IncomeField* f = findIncomeField(field);
    const std::string digits = digitsOf(table().get(field));
    if (digits.size() > static_cast<size_t>(f->digits)) {
        dialogs().bell();
        (void)putField(field, m_accepted[field]);
        return false;
    }
    // The new digits must be in the buffer before the sum is taken, as subtotal reads them there.
    // With 99,999,000 in the other amounts, 999 is accepted, while 1000 makes 100,000,000 and is
    // put back.
    if (!putField(field, digits)) return false;
    if (subtotal() > kTotalLimit) {
        warn(kTotalTooLarge);
        (void)putField(field, m_accepted[field]);
        setFocus(field);
        return false;
    }
    // Reached only once the sum fits, so a refused entry changes neither the accepted amount nor
    // `total`.
    m_accepted[field] = digits;
    return putTotal();
}

void IncomeScreen::edited(const std::string& field) {
    if (isAmountField(field)) {
        amountTyped(field);
    } else if (m_pickShown && field == m_pickField) {
        // The highlight follows the typing only in the field the list was opened for, because
        // pickFor has ordered the list for that field.
        m_highlight = m_pick.highlightFor(table().get(field));
    }
}

// `padded` must already have the form formReceiptNumber gives, which is also the form checkReceipt
// stores. Only the same year counts: a number used in 112 is still free in 113.
bool IncomeScreen::receiptTaken(const std::string& padded) const {
    const std::string year = text::trim(data::yearKey(table().get("date")));
    for (const ReceiptRow& r : m_store.receiptsNumbered(padded)) {
        // Without this, a saved receipt would collide with itself when it is modified.
        if (!isNewRow() && r.recno == table().recno()) continue;
        if (text::trim(data::yearKey(r.date)) == year) return true;
    }
    return false;
}

// Runs when the number is left and again from checkSave, since the date, and with it the year, can
// change in between. A blank number passes here; checkSave asks about it.
bool IncomeScreen::checkReceipt() {
    const std::string typed = text::trim(table().get("ino"));
    if (typed.empty()) return true;
    const std::string padded = data::formReceiptNumber(typed);
    if (receiptTaken(padded)) {
        warn("＊　收據號碼[ " + utf8(typed) + " ]重複 ! ! !　＊");
        (void)putField("ino", "");
        setFocus("ino");
        return false;
    }
    return putField("ino", padded);
}

bool IncomeScreen::checkSave() {
    if (text::isBlank(table().get("ino"))) {
        if (!dialogs().askYesNo("[ 收據號碼 ]空白,確定儲存!", "注意", ui::Icon::Exclamation)) {
            setFocus("ino");
            return false;
        }
    } else if (!checkReceipt()) {
        return false;
    }
    // The subtotal again: every amount as it stands now, whatever way it came in.
    if (subtotal() > kTotalLimit) {
        warn(kTotalTooLarge);
        // No single amount can be blamed at this point, so the focus goes to the field where a
        // modification starts.
        setFocus("in1");
        return false;
    }
    return putTotal();
}

void IncomeScreen::beforeWrite() {
    // Held aside until afterWrite, so that a cancelled receipt does not supply the next defaults.
    m_writing = std::make_pair(table().get("date"), table().get("ino"));
}

void IncomeScreen::afterWrite() {
    if (m_writing) m_carried = std::move(m_writing);
    // Moving out of an optional leaves it engaged with a moved-from pair, so it has to be emptied
    // explicitly.
    m_writing.reset();
    hidePick();
}

void IncomeScreen::cancelled() {
    m_writing.reset();
}

void IncomeScreen::rowShown() {
    if (mode() == forms::Mode::Browse) hidePick();
    reloadFees();
}

void IncomeScreen::hidePick() {
    m_pickShown = false;
    m_pickField.clear();
}

// The order must be set before highlightFor is asked, because the row it returns counts in the
// current order.
void IncomeScreen::pickFor(const std::string& field) {
    m_pick.setOrder(field == "indx" ? PickOrder::Number : PickOrder::Name);
    m_pickField = field;
    m_pickShown = true;
    m_highlight = m_pick.highlightFor(table().get(field));
}

// Fields not named here, such as "in1", leave the pick list as it is.
void IncomeScreen::focusEntered(const std::string& field) {
    if (mode() != forms::Mode::Edit) return;
    if (memberLink() && (field == "indx" || field == "company")) {
        pickFor(field);
    } else if (field == "date" || field == "ino" || field == "note" || field == "year") {
        hidePick();
    }
}

// `row` counts in the list's current order. Number and name are filled from one entry so that they
// belong to the same member, and the fee years come last because they are looked up by the new
// `indx`.
void IncomeScreen::complete(size_t row) {
    const PickEntry entry = m_pick.at(row);
    (void)putField("indx", entry.indx);
    (void)putField("company", entry.name);
    hidePick();
    setFocus("in1");
    reloadFees();
}

void IncomeScreen::pick(size_t row) {
    if (mode() != forms::Mode::Edit || !m_pickShown || row >= m_pick.size()) return;
    complete(row);
}

bool IncomeScreen::key(const std::string& field, IncomeKey k) {
    if (mode() != forms::Mode::Edit) return false;
    switch (k) {
        case IncomeKey::F2:
        case IncomeKey::F3:
        case IncomeKey::F4:
        case IncomeKey::F5: {
            if (!isAmountField(field) || !fieldEnabled(field) || !fieldShown(field)) return false;
            // F2 to F5 must stay neighbours in this order in IncomeKey: the distance from F2 is
            // the index into `money`, so F4 gives 2, the third amount.
            const int which = static_cast<int>(k) - static_cast<int>(IncomeKey::F2);
            if (!putField(field, std::to_string(m_setup.money[which]))) return true;
            // A hot-key amount passes the same check as a typed one. The focus moves on only if it
            // is accepted, but the key counts as handled either way.
            if (amountTyped(field)) setFocus(nextInChain(field, m_setup.kind));
            return true;
        }
        default:
            break;
    }
    // Enter, Tab and the arrows complete from the pick list.
    if (!m_pickShown || field != m_pickField) return false;
    const std::string typed = text::trim(table().get(field));
    if (typed.empty()) {
        hidePick();
        return false;
    }
    // The highlighted row is taken only if it begins with the typed text, so a different member is
    // not filled in for an unknown entry.
    if (m_highlight && m_pick.beginsWith(*m_highlight, typed)) {
        complete(*m_highlight);
        return true;
    }
    // An unknown number is cleared and the focus stays in `indx`; an unknown name is kept as typed
    // and the entry goes on at `in1`.
    if (field == "indx") {
        dialogs().inform("查無此會籍編號 [" + utf8(typed) + "]！", "警告", ui::Icon::Exclamation);
        (void)putField("indx", "");
        m_highlight = m_pick.highlightFor("");
        setFocus("indx");
    } else {
        dialogs().inform("查無此名稱 [" + utf8(typed) + "]！", "警告", ui::Icon::Exclamation);
        hidePick();
        setFocus("in1");
    }
    return true;
}

bool IncomeScreen::leaveMemberNumber() {
    const std::string value = table().get("indx");
    const std::string typed = text::trim(value);
    if (typed.empty()) {
        reloadFees();
        return true;
    }
    const PickOrder was = m_pick.order();
    // The lookup needs number order whatever order the list is shown in. The entry is copied out
    // before the old order returns, because row positions, m_highlight among them, depend on the
    // order.
    m_pick.setOrder(PickOrder::Number);
    const std::optional<size_t> row = m_pick.highlightFor(typed);
    // The whole buffer value is compared, so a text that is only the beginning of a member's
    // number is refused.
    const bool same = row && m_pick.at(*row).indx == value;
    const PickEntry entry = same ? m_pick.at(*row) : PickEntry{};
    m_pick.setOrder(was);
    if (!same) {
        dialogs().inform("查無此會籍編號 [" + utf8(typed) + "]！", "警告", ui::Icon::Exclamation);
        (void)putField("indx", "");
        reloadFees();
        return false;
    }
    (void)putField("company", entry.name);
    hidePick();
    setFocus("in1");
    reloadFees();
    return true;
}

bool IncomeScreen::leaveField(const std::string& field) {
    if (field == "ino") return checkReceipt();
    if (!memberLink()) return true;
    if (field == "indx") return leaveMemberNumber();
    if (field == "company") reloadFees();
    // The prompt cannot hold the user in the field: whatever is answered, the leave succeeds.
    if (field == "in3") annualFeePrompt();
    return true;
}

void IncomeScreen::sorry(const std::string& text) {
    dialogs().inform(text, "對不起", ui::Icon::Exclamation);
}

void IncomeScreen::annualFeePrompt() {
    if (amountValue(table().get("in3")) == 0) return;
    const std::string indx = table().get("indx");
    if (text::isBlank(indx)) {
        sorry("會籍編號未輸入,無法設定繳納年度！");
        return;
    }
    // Only a receipt date that holds a year can give the year to record.
    const std::string year = text::trim(data::yearKey(table().get("date")));
    if (!recordableYear(year)) return;
    reloadFees();  // the member's years as the table has them now
    for (const members::FeeYear& y : m_feeYears)
        if (text::trimmed(y.year) == year) return;
    // Once the year has been recorded, the loop above finds it, so leaving `in3` again does not
    // repeat the question.
    if (!dialogs().askYesNo("繳納 [ " + year + "年度 ] 常年會費", "自動設定繳費年度",
                            ui::Icon::None))
        return;
    (void)forms::succeeded(m_store.appendFee(indx, text::padLeft(year, 3)).status(), dialogs());
    reloadFees();
}

void IncomeScreen::reloadFees() {
    // Cleared first, so that a blank number or end of file shows an empty panel and not the years
    // of the previous member.
    m_feeYears.clear();
    if (!memberLink() || table().isEof()) return;
    const std::string indx = table().get("indx");
    if (text::isBlank(indx)) return;
    m_feeYears = members::feeYearsOf(m_store.feeRowsOf(indx), indx);
}

void IncomeScreen::editYear(const std::string& typed) {
    if (yearEnabled()) m_year = typed;
}

// A refused year writes nothing, and a year already in m_feeYears counts as done, so no second row
// is added. This relies on m_feeYears having been loaded for the current `indx`.
bool IncomeScreen::recordYear(const std::string& year) {
    const std::string indx = table().get("indx");
    if (!members::acceptPaidYear(year, m_store.joiningDate(indx), clock(), dialogs())) return false;
    for (const members::FeeYear& y : m_feeYears)
        if (text::trimmed(y.year) == year) return true;
    return forms::succeeded(m_store.appendFee(indx, text::padLeft(year, 3)).status(), dialogs());
}

// A filled box is emptied and focused again, even after a refusal, so several years can be entered
// one after another. Leaving it empty ends the round and goes on to "save".
void IncomeScreen::leaveYear() {
    if (!yearEnabled()) return;
    const std::string year = text::trim(m_year);
    if (year.empty()) {
        setFocus("save");
        return;
    }
    if (text::isBlank(table().get("indx"))) {
        sorry("會籍編號未輸入,無法設定繳納年度！");
    } else {
        (void)recordYear(year);
    }
    m_year.clear();
    setFocus("year");
    reloadFees();
}

void IncomeScreen::deleteYear(int index) {
    // `index` is a position in m_feeYears as last loaded; one outside it, as with an empty panel,
    // does nothing.
    if (!yearEnabled() || index < 0 || index >= static_cast<int>(m_feeYears.size())) return;
    const members::FeeYear y = m_feeYears[static_cast<size_t>(index)];
    if (!dialogs().askYesNo("您確定要刪除 [ " + text::trim(y.year) + " ] 繳納年度！", "警告",
                            ui::Icon::Exclamation, ui::Answer::No))
        return;
    (void)forms::succeeded(m_store.deleteFee(y.recno), dialogs());
    reloadFees();
    setFocus("year");
}

}  // namespace go::income
