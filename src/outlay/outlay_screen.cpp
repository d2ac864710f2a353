/*
 * Adds the outlay rules to the record cycle: its overrides fill new rows, check the amount on
 * leaving, take the year from an accepted date and hide the list after a write, while focus,
 * typing and keys come in through the public methods. The year in the shared OutlayRun links them:
 * start() and dateAccepted() set it, and rebuildPickList() fetches the subjects for it. Field
 * changes go through putField, and focus moves on only if that succeeds.
 */
#include "outlay/outlay_screen.h"

#include "data/number_text.h"

#include "data/roc_date.h"
#include "platform/text/big5_text.h"

namespace go::outlay {
namespace {

// The entry screen takes amounts up to seven digits; the entry is wide enough for them and
// their separators.
constexpr long long kLargestAmount = 9999999;

}  // namespace

forms::RecordScreenSpec outlaySpec() {
    forms::RecordScreenSpec s;
    s.fields = {"date", "subject", "detail", "out", "note"};
    s.required = {{"date", "[ 日期 ]空白,請重新輸入!"},
                  {"subject", "[ 會計科目 ]空白,請重新輸入!"}};
    s.dateFields = {"date"};
    s.appendFocus = "date";
    s.modifyFocus = "detail";
    return s;
}

OutlayScreen::OutlayScreen(forms::MainTable& table, SubjectSource subjects, OutlayRun& run,
                           ui::Dialogs& dialogs, const data::Clock& clock, HotKeyTexts hotKeys)
    : forms::RecordCycle(table, dialogs, clock, outlaySpec()),
      m_subjects(std::move(subjects)),
      m_run(run),
      m_hotKeys(std::move(hotKeys)) {}

void OutlayScreen::start() {
    m_run.tmpdate = data::rocYearText(data::rocYearOf(clock()));
    open();
}

std::string OutlayScreen::shown(const std::string& field) const {
    std::string v = forms::RecordCycle::shown(field);
    if (field != "out") return v;
    // While editing, the amount is its plain digits, so typing extends it; otherwise it shows
    // with thousands separators.
    v = text::trim(v);
    // A value below zero keeps its trimmed text; otherwise 1234567 outside editing shows as
    // 1,234,567.
    const long long value = data::numberValue(v);
    if (mode() == forms::Mode::Edit || value < 0) return v;
    return data::withThousandsSeparators(value);
}

bool OutlayScreen::leaveField(const std::string& field) {
    if (field != "out") return true;
    // The limit itself passes: 9999999 may be left, 10000000 is refused and focus returns to the
    // amount.
    if (data::numberValue(text::trim(table().get("out"))) <= kLargestAmount) return true;
    dialogs().bell();
    warn("[ 支出金額 ]超過 9,999,999 元,此金額無法輸入!");
    setFocus("out");
    return false;
}

void OutlayScreen::fillDefaults() {
    // The first field that cannot be set ends the filling, so rptflag is then left alone.
    for (const char* f : {"rptpage", "kindpage", "nrptpage"})
        if (!putField(f, "0")) return;
    putField("rptflag", "F");
}

void OutlayScreen::rebuildPickList() {
    Result<std::vector<std::string>> names = m_subjects(m_run.tmpdate);
    // A failed lookup empties the list, so names of an earlier year are not offered under the new
    // one.
    if (forms::succeeded(names.status(), dialogs())) {
        m_pick.setEntries(std::move(*names));
    } else {
        m_pick.setEntries({});
    }
}

void OutlayScreen::dateAccepted(const std::string& field) {
    const std::string date = table().get(field);
    // A blank date keeps the year and the list as they were.
    if (data::isBlankDate(date)) return;
    m_run.tmpdate = std::string(data::yearKey(date));
    rebuildPickList();
}

void OutlayScreen::focusEntered(const std::string& field) {
    if (field != "subject" || !fieldEnabled(field)) {
        m_pick.hide();
        return;
    }
    rebuildPickList();
    m_pick.enter(table().get("subject"));
}

void OutlayScreen::subjectTyped() {
    if (fieldEnabled("subject")) m_pick.typed(table().get("subject"));
}

void OutlayScreen::key(const std::string& field, OutlayKey k) {
    if (!fieldEnabled(field)) return;
    // Relies on the order of OutlayKey: F2 gives 0 and F7 gives 5, the indexes of the six texts,
    // while Enter to Tab give 6 to 9 and so count as completion keys.
    const int hot = static_cast<int>(k) - static_cast<int>(OutlayKey::F2);
    if (field == "detail" && hot >= 0 && hot < static_cast<int>(m_hotKeys.size())) {
        if (putField("detail", m_hotKeys[static_cast<size_t>(hot)])) setFocus("out");
        return;
    }
    if (field == "subject" && hot >= static_cast<int>(m_hotKeys.size())) {
        const std::string typed = table().get("subject");
        const std::string completed = m_pick.complete(typed);
        // The field is written only when completion changed the text.
        if (completed != typed) putField("subject", completed);
    }
}

void OutlayScreen::pickSubject(int index) {
    if (!fieldEnabled("subject") || index < 0 || index >= static_cast<int>(m_pick.entries().size()))
        return;
    if (!putField("subject", m_pick.entries()[static_cast<size_t>(index)])) return;
    m_pick.hide();
    setFocus("detail");
}

void OutlayScreen::afterWrite() {
    m_pick.hide();
}

}  // namespace go::outlay
