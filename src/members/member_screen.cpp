/*
 * Carries the member screen's own rules on top of forms::RecordCycle, through the hooks that
 * MemberScreen overrides. startModify() remembers the number and the practice data, leaveField()
 * checks entries as they are left, and afterWrite() or cancelled() ends the edit. The edit's
 * bookkeeping (m_modifyFlag, m_before, m_newMemberFees, m_reinstateCopy) must be reset on either
 * way out, or it would act on the next member. The button and check box methods test the state
 * themselves, so a view may call them at any time.
 */
#include "members/member_screen.h"

#include <algorithm>

#include "data/association_selector.h"
#include "data/identity_number.h"
#include "forms/date_field.h"
#include "members/member_fields.h"
#include "members/member_numbers.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/ui/entry_mask.h"

namespace go::members {
namespace {

using forms::Button;
using forms::Mode;

forms::RecordScreenSpec memberSpec() {
    forms::RecordScreenSpec s;
    for (const MemberField& f : memberEntryFields()) s.fields.push_back(f.name);
    s.dateFields = memberDateFields();
    s.uncheckedDates = {"griday", "passdy", "biday"};
    // maskOf() returns the same literal for date fields in edit mode, so a change here belongs
    // there too.
    s.threeDigitDateMask = "!99/99/99";
    s.defaultDateToday = false;  // 入會日期 is preset only from 2011 on (fillDefaults)
    s.appendFocus = "inday";
    s.modifyFocus = "indx";
    s.required = {{"indx", "會籍編號空白,請重新輸入!"}, {"name", "姓名空白,請重新輸入!"}};
    s.hasSearch = true;
    s.hasPrint = true;
    s.deleteQuestion.text = "您確定要[永久]刪除此筆記錄?";
    return s;
}

}  // namespace

// Encoded once and kept for the life of the program, so the reference stays valid. pickRoute()
// takes its index from this order.
const std::vector<std::string>& MemberScreen::routes() {
    static const std::vector<std::string> kRoutes = {
        text::encodeFromUtf8("檢覈及格"), text::encodeFromUtf8("僑檢及格"),
        text::encodeFromUtf8("中醫學系"), text::encodeFromUtf8("學士後中醫系")};
    return kRoutes;
}

MemberScreen::MemberScreen(forms::MainTable& table, MemberStore& store, ui::Dialogs& dialogs,
                           const data::Clock& clock, MemberScreenSetup setup)
    : forms::RecordCycle(table, dialogs, clock, memberSpec()),
      m_store(store),
      m_setup(std::move(setup)) {
    // Reads m_setup because `setup` has already been moved from in the initializer list.
    m_routeShown = data::isChineseMedicineAssociation(m_setup.associationName);
    m_phrases.load(m_setup.phrases);
}

// True when the text starts with T or Y in either case; "F", a blank or empty text is false. With
// no current row and no new one it answers false without reading the table.
bool MemberScreen::flag(const std::string& field) const {
    if (table().isEof() && !isNewRow()) return false;
    const std::string v = table().get(field);
    return !v.empty() && (v[0] == 'T' || v[0] == 't' || v[0] == 'Y' || v[0] == 'y');
}

// While modifying, the box must show even for a member who is not withdrawn, since that is the
// state in which tickWithdrawn() accepts a tick. In browse mode it appears just for withdrawn
// members.
bool MemberScreen::delFlagShown() const {
    if (isModifying()) return true;
    if (isAdding()) return false;
    return flag("del_flag");
}

// Follows the flag while modifying too, unlike delFlagShown(), so ticking the box brings up the
// reason and the date at the next redraw.
bool MemberScreen::withdrawalShown() const {
    if (isAdding()) return false;
    return flag("del_flag");
}

bool MemberScreen::reinstateVisible() const {
    return mode() == Mode::Browse && !table().isEmpty() && flag("del_flag");
}

// The date fields are tested before the field table is asked, because their mask depends on the
// state. An unknown field gives an empty mask, which pickPhrase() treats as plain text.
std::string MemberScreen::maskOf(const std::string& field) const {
    if (field == "year") return kYearMask;
    const auto& dates = memberDateFields();
    if (std::find(dates.begin(), dates.end(), field) != dates.end()) {
        if (mode() == Mode::Browse) return "999/99/99";
        if (isAdding() && dateForm() == forms::DateForm::TwoDigitYear) return "99/99/99";
        return "!99/99/99";
    }
    const MemberField* f = findMemberField(field);
    return f == nullptr ? std::string() : f->mask;
}

void MemberScreen::hideLists() {
    m_categoryList = false;
    m_routeList = false;
    m_phrases.hide();
}

// m_feeYears holds the years of one member, so it has to be read again for the row now shown.
void MemberScreen::rowShown() {
    reloadFees();
}

// The order matters: a reinstatement copy is laid down first, and the lines after it replace what
// must not carry over. The copy is used once, so the next ordinary new member starts without it.
void MemberScreen::fillDefaults() {
    if (m_reinstateCopy) {
        for (const auto& [field, value] : *m_reinstateCopy) putField(field, value);
        m_reinstateCopy.reset();
    } else {
        putField("oname2", "F");
    }
    putField("del_flag", "F");
    if (!data::typesTwoDigitYear(clock())) putField("inday", data::rocToday(clock()));
    // Replaces the number that came with a reinstatement copy, which would otherwise repeat that
    // of the withdrawn member.
    putField("indx", presetMembershipNumber(m_store.memberNumbers(), m_store.feeRows()));
    m_modifyFlag = false;
    // A record number left here from an earlier row would be deleted by the next cancel.
    m_newMemberFees.clear();
    hideLists();
}

// The four practice fields are kept for the comparison in afterWrite(). m_savedNumber lets
// takesOverPaidYears() accept the member's own number without a question.
void MemberScreen::startModify() {
    m_before = {};
    m_before.bname = table().get("bname");
    m_before.baddr = table().get("baddr");
    m_before.bsep = table().get("bsep");
    m_before.otel = table().get("otel");
    m_savedNumber = table().get("indx");
    m_modifyFlag = true;
    hideLists();
}

// False means the entry is refused. A membership number passes through a fixed chain: bring it
// into form, look for a duplicate, ask about leftover paid years, then move the years already
// typed.
bool MemberScreen::leaveField(const std::string& field) {
    const std::string value = table().get(field);
    if (field == "indx") {
        // A blank number may be left; indx is among the required fields of memberSpec().
        if (text::isBlank(value)) return true;
        const std::string number = formMembershipNumber(value);
        if (!putField("indx", number)) return false;
        const uint32_t self = isNewRow() ? 0 : table().recno();
        if (numberInUse(m_store.memberNumbers(), number, self)) {
            dialogs().inform("此會員編號[ " + number + " ]已建立,請重新輸入", "注意",
                             ui::Icon::Information);
            // The refused number is blanked so that it does not stay in the row; the blanks pass
            // the isBlank() test above when the field is left again.
            putField("indx", "    ");
            return false;
        }
        if (!takesOverPaidYears(number)) {
            putField("indx", "    ");
            return false;
        }
        // The years move before the reload, because reloadFees() looks them up under the number
        // the row now has.
        movePendingFees(number);
        reloadFees();
        return true;
    }
    if (field == "del_date") {
        // Padded to nine characters, the length of a date such as "113/05/20". The text that comes
        // back is stored even when the date is refused, and a refusal may come without a message.
        const forms::DateCheck c =
            forms::checkDateField(text::padRight(value, 9), forms::DateForm::ThreeDigitYear);
        if (!putField("del_date", c.text)) return false;
        if (!c.accepted) {
            if (c.message) dialogs().message(*c.message);
            return false;
        }
        return true;
    }
    if (field == "email") {
        // Just the "@" is looked for: "a@b" passes, "ab" is refused, and a blank address is
        // accepted.
        const std::string trimmed = text::trim(value);
        if (!trimmed.empty() && trimmed.find('@') == std::string::npos) {
            dialogs().inform("[ " + text::decodeToUtf8(trimmed) + " ]錯誤郵寄地址錯誤，請重新輸入",
                             "警告", ui::Icon::Exclamation);
            return false;
        }
        return true;
    }
    if (field == "id") {
        // Capitals are stored before the check, so "a123456789" is kept and tested as
        // "A123456789".
        const std::string id = text::upperAscii(value);
        if (!putField("id", id)) return false;
        return identityNumberPasses(text::trim(id));
    }
    return true;
}

bool MemberScreen::identityNumberPasses(const std::string& id) {
    if (id.empty() || data::isWellFormedIdentityNumber(id)) return true;
    // A number may be one the check does not know (a resident's certificate of another form), so
    // the warning can be passed.
    const bool sexDigit = id.size() >= 2 && (id[1] == '1' || id[1] == '2');
    // The first reason that fits is named: "A312345678" fails on its second character, "A12345" is
    // too short, and a number of ten characters with 1 or 2 in second place is left with the check
    // digit.
    const std::string why = !sexDigit        ? "第二碼 (性別) 應為 1 或 2"
                            : id.size() < 10 ? "不足十碼"
                                             : "檢查碼不符";
    return dialogs().askYesNo("身分證號 [ " + id + " ] " + why + "，確定要使用此號碼嗎?", "警告",
                              ui::Icon::Exclamation, ui::Answer::No);
}

// m_modifyFlag is set by startModify() and cleared by fillDefaults(), so a new member is not
// logged.
void MemberScreen::afterWrite() {
    if (m_modifyFlag && mode() == Mode::Browse && !table().isEof()) {
        ChangeLogRow now;
        now.bname = table().get("bname");
        now.baddr = table().get("baddr");
        now.bsep = table().get("bsep");
        now.otel = table().get("otel");
        if (now.bname != m_before.bname || now.baddr != m_before.baddr ||
            now.bsep != m_before.bsep || now.otel != m_before.otel) {
            // The log row holds the old practice data with the number and name as they are now. If
            // just otel changed, the old bname, baddr and bsep are logged along with it.
            ChangeLogRow logged = m_before;
            logged.indx = table().get("indx");
            logged.name = table().get("name");
            logged.cdate = data::rocToday(clock());
            forms::succeeded(m_store.appendChangeLog(logged), dialogs());
        }
    }
    m_modifyFlag = false;
    m_newMemberFees.clear();
    hideLists();
}

void MemberScreen::cancelled() {
    // Nothing of a cancelled edit is logged, and the paid years typed for a member that was never
    // saved go with it.
    m_modifyFlag = false;
    for (uint32_t recno : m_newMemberFees) forms::succeeded(m_store.deleteFee(recno), dialogs());
    // The list is cleared last because this test still needs it.
    if (!m_newMemberFees.empty()) reloadFees();
    m_newMemberFees.clear();
}

// Copies the withdrawn member's row, clears the withdrawal fields and starts a new row, which
// fillDefaults() fills from m_reinstateCopy. The copy must therefore be set before append().
void MemberScreen::reinstate() {
    if (!reinstateEnabled()) return;
    MemberValues row;
    for (const std::string& f : memberRowFields()) row[f] = table().get(f);
    row["del_flag"] = "F";
    row["del_date"] = "";
    row["del_reason"] = "";
    Result<MemberValues> copy = m_store.passThroughReinstatementTable(row);
    if (!forms::succeeded(copy.status(), dialogs())) return;
    m_reinstateCopy = std::move(*copy);
    append();
    // fillDefaults() drops the copy once used; this covers an append() that did not get that far,
    // whose copy would otherwise fill the next new member.
    m_reinstateCopy.reset();
    m_modifyFlag = false;
}

void MemberScreen::notYet(const char* what) {
    dialogs().inform(std::string(what) + "尚未提供", "注意", ui::Icon::Information);
}

void MemberScreen::search() {
    if (!enabled(Button::Search)) return;
    if (m_links.search) return m_links.search();
    notYet("會員查詢畫面");
}

void MemberScreen::changeQuery() {
    if (!changeQueryEnabled()) return;
    if (m_links.changeQuery) return m_links.changeQuery();
    notYet("異動查詢畫面");
}

void MemberScreen::print() {
    if (!enabled(Button::Print) || table().isEof()) return;
    std::vector<MemberRow> members;
    // Gathered by number, not by record, so each row the store returns for this number goes into
    // the set.
    for (auto& [recno, values] : m_store.membersNumbered(table().get("indx")))
        members.push_back({recno, std::move(values)});
    Result<xbase::Cursor> set = buildMemberResultSet(members, m_store.feeRows());
    if (!forms::succeeded(set.status(), dialogs())) return;
    PrintJob job;
    job.set = std::move(*set);
    job.title = "繳費名冊";
    // In ROC year 113 the three years are 113, 112 and 111.
    job.tyear1 = data::rocYearOf(clock());
    job.tyear2 = job.tyear1 - 1;
    job.tyear3 = job.tyear1 - 2;
    // Kept in the object because the link receives a reference to it; the next print replaces it.
    m_lastPrint = std::move(job);
    if (m_links.print) return m_links.print(*m_lastPrint);
    notYet("會員瀏覽列印畫面");
}

void MemberScreen::tickWithdrawn(bool on) {
    if (!isModifying()) return;
    putField("del_flag", on ? "T" : "F");
    if (on) putField("del_date", data::rocToday(clock()));
}

void MemberScreen::setRepresentative(bool on) {
    if (representativeEnabled()) putField("oname2", on ? "T" : "F");
}

// Both flags are assigned at each call, so entering another field closes a list left open.
void MemberScreen::focusEntered(const std::string& field) {
    m_categoryList = field == "bsep" && fieldEnabled("bsep");
    m_routeList = field == "grad1" && m_routeShown && fieldEnabled("grad1");
}

// `caret` matters for F5 alone: the phrase list holds it until pickPhrase() inserts the text
// there.
void MemberScreen::key(const std::string& field, MemberKey k, size_t caret) {
    switch (k) {
        case MemberKey::F2:
        case MemberKey::F3:
            if (field == "grad" && fieldEnabled("grad")) {
                putField("grad", text::encodeFromUtf8(k == MemberKey::F2 ? "嘉南藥理科技大學"
                                                                         : "大仁技術學院"));
                setFocus("gridna");
            }
            break;
        case MemberKey::F5:
            if (offersPhraseList(field) && fieldEnabled(field)) {
                m_phrases.open(field, caret);
                setFocus("phrases");
            }
            break;
        case MemberKey::Enter:
            if (field == "bsep") m_categoryList = false;
            if (field == "grad1") m_routeList = false;
            break;
    }
}

// A pick counts only while the list is open, and choosing closes it, so a repeated pick changes
// nothing.
void MemberScreen::pickCategory(int index) {
    if (!m_categoryList || index < 0 || index >= static_cast<int>(m_setup.categories.size()))
        return;
    edit("bsep", m_setup.categories[static_cast<size_t>(index)]);
    m_categoryList = false;
    setFocus("baddr");
}

void MemberScreen::pickRoute(int index) {
    if (!m_routeList || index < 0 || index >= static_cast<int>(routes().size())) return;
    edit("grad1", routes()[static_cast<size_t>(index)]);
    m_routeList = false;
    setFocus("gridna");
}

void MemberScreen::pickPhrase(int index) {
    const std::optional<forms::PhraseList::Pick> p = m_phrases.pick(index);
    if (!p) return;
    const std::string current = table().get(p->field);
    const std::string mask = maskOf(p->field);
    const forms::TypedPhrase typed =
        mask.empty() ? forms::typePhraseIntoText(current, p->caret, p->phrase)
                     : forms::typePhrase(ui::EntryMask(mask), current, p->caret, p->phrase);
    edit(p->field, typed.stored);
    // Set before the focus moves, so a view that reacts to the move reads the new caret.
    m_caretAfterPhrase = typed.caret;
    setFocus(p->field);
}

void MemberScreen::phraseListLeft() {
    m_phrases.hide();
}

}  // namespace go::members
