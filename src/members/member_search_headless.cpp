/*
 * Lets a script work the search, change query and browse screens by name: fields, controls and
 * list rows are read from the screen each time they are asked for, and edits and picks are passed
 * on as calls. A name that matches nothing is ignored or reads as empty. Control actions hold a
 * plain reference to the screen inside the shared parts, so a fetched control must not be pressed
 * after those parts are gone. Checked and shown flags are those of the moment of fetching, so
 * fetch the controls again after a press.
 */
#include "members/member_search_headless.h"

#include "members/member_browse_rows.h"
#include "platform/expr/value.h"
#include "platform/text/big5_text.h"

namespace go::members {
namespace {

using forms::ControlKind;
using forms::HeadlessControl;
using forms::HeadlessField;
using forms::HeadlessList;
using SField = MemberSearchScreen::Field;

// Each control made here is enabled; one that does not apply at the moment is marked through shown
// instead.
HeadlessControl control(std::string caption, ControlKind kind, bool checked,
                        std::function<void()> press, bool shown = true) {
    HeadlessControl c;
    c.caption = std::move(caption);
    c.kind = kind;
    c.shown = shown;
    c.enabled = true;
    c.checked = checked;
    c.press = std::move(press);
    return c;
}

struct SearchEntry {
    SField field;
    const char* name;
    const char* caption;
    const char* mask;
};

// The order here is the order fields() reports. The month has no mask in the table because the
// screen supplies one.
const SearchEntry kSearchEntries[] = {{SField::fromNumber, "from", "會籍編號", "9999"},
                                      {SField::toNumber, "to", "到", "9999"},
                                      {SField::name, "name", "姓名", ""},
                                      {SField::addr, "addr", "通訊地址", ""},
                                      {SField::id, "id", "身分證", "!999999999"},
                                      {SField::grad, "grad", "畢業學校", ""},
                                      {SField::bname, "bname", "商號名稱", ""},
                                      {SField::bsep, "bsep", "業別", ""},
                                      {SField::baddr, "baddr", "執業地址", ""},
                                      {SField::oname1, "oname1", "職稱", ""},
                                      {SField::bidno, "bidno", "證書字號", "999999999999"},
                                      {SField::month, "month", "(退會年月)", ""}};

// The script name must match exactly, while captions are compared through captionKey on both
// sides. The first hit wins, so names and captions must stay distinct. Null means no such field,
// and callers check for it.
const SearchEntry* searchEntry(const std::string& name) {
    for (const SearchEntry& e : kSearchEntries)
        if (name == e.name || forms::captionKey(name) == forms::captionKey(e.caption)) return &e;
    return nullptr;
}

}  // namespace

SearchHeadless::SearchHeadless(std::shared_ptr<SearchParts> parts,
                               std::shared_ptr<xbase::Cursor> found,
                               std::shared_ptr<xbase::Cursor> moved)
    : m_parts(std::move(parts)), m_found(std::move(found)), m_moved(std::move(moved)) {}

std::vector<HeadlessField> SearchHeadless::fields() const {
    const MemberSearchScreen& s = *m_parts->screen;
    std::vector<HeadlessField> out;
    for (const SearchEntry& e : kSearchEntries) {
        // The month alone depends on the screen's state, for its mask and for whether it is shown.
        const bool month = e.field == SField::month;
        out.push_back({e.name, e.caption, month ? s.monthMask() : e.mask, false,
                       !month || s.monthVisible(), true});
    }
    return out;
}

std::vector<HeadlessControl> SearchHeadless::controls() {
    MemberSearchScreen& s = *m_parts->screen;
    const SearchCriteria& c = s.criteria();
    std::vector<HeadlessControl> out;
    // The new value is fixed when the control is fetched: pressing the same fetched box twice sets
    // the same value twice and does not switch it back.
    out.push_back(control("會員代表", ControlKind::CheckBox, c.representatives,
                          [&s, on = !c.representatives] { s.setRepresentatives(on); }));
    out.push_back(
        control("男", ControlKind::CheckBox, c.male, [&s, on = !c.male] { s.setMale(on); }));
    out.push_back(
        control("女", ControlKind::CheckBox, c.female, [&s, on = !c.female] { s.setFemale(on); }));
    out.push_back(control("查詢一般資料", ControlKind::Option, !c.withdrawn,
                          [&s] { s.chooseWithdrawn(false); }));
    out.push_back(control("查詢退會資料", ControlKind::Option, c.withdrawn,
                          [&s] { s.chooseWithdrawn(true); }));
    const std::vector<std::string> captions = s.statusCaptions();
    for (size_t i = 0; i < captions.size(); ++i) {
        // The position of a caption is taken as the enum value, so statusCaptions must list them
        // in FeeStatus order: index 3 is All.
        const auto status = static_cast<FeeStatus>(i);
        out.push_back(control(captions[i], ControlKind::Option, c.status == status,
                              [&s, status] { s.chooseStatus(status); }));
    }
    out.push_back(control("確定", ControlKind::Button, false, [&s] { s.confirm(); }));
    // Only this button is marked as closing the screen; after 確定, state() tells whether it closed.
    HeadlessControl cancel = control("取消", ControlKind::Button, false, [&s] { s.cancel(); });
    cancel.closesScreen = true;
    out.push_back(std::move(cancel));
    return out;
}

std::string SearchHeadless::shown(const std::string& field) const {
    const SearchEntry* e = searchEntry(field);
    return e ? m_parts->screen->text(e->field) : std::string();
}

void SearchHeadless::edit(const std::string& field, const std::string& big5) {
    if (const SearchEntry* e = searchEntry(field)) m_parts->screen->setText(e->field, big5);
}

bool SearchHeadless::leave(const std::string& field) {
    // The answer is true whatever the screen does, so a script can always move on from a field.
    if (const SearchEntry* e = searchEntry(field)) m_parts->screen->leave(e->field);
    return true;
}

std::vector<HeadlessList> SearchHeadless::lists() const {
    const MemberSearchScreen& s = *m_parts->screen;
    // The list shares its name with the field bsep, and pick() looks for that name. Its rows keep
    // the order of categories(), so a picked index is a place in that order.
    return {HeadlessList{"bsep", "", s.categories(), true, s.categoryListShown(), true}};
}

void SearchHeadless::enter(const std::string& field) {
    if (const SearchEntry* e = searchEntry(field)) m_parts->screen->enter(e->field);
}

void SearchHeadless::key(const std::string& where, forms::ScreenKey k) {
    // Keys other than Enter, and keys on an unknown field, are dropped.
    if (const SearchEntry* e = searchEntry(where); e && k == forms::ScreenKey::Enter)
        m_parts->screen->enterKey(e->field);
}

void SearchHeadless::pick(const std::string& list, size_t index) {
    if (list == "bsep") m_parts->screen->pickCategory(static_cast<int>(index));
}

std::string SearchHeadless::state() const {
    return m_parts->screen->closed() ? "closed" : "browse";
}

std::string SearchHeadless::focus() const {
    // Empty when the focus is on something other than the listed fields.
    for (const SearchEntry& e : kSearchEntries)
        if (e.field == m_parts->screen->focus()) return e.name;
    return {};
}

const xbase::Cursor* SearchHeadless::cursor(const std::string& name) const {
    // The set counts as present once it has columns, so one without rows is still reported and
    // null means no set has been built. The moved cursor needs a row, because the record number in
    // it is the whole message.
    if (name == "temptst" && m_found->columns().size() > 0) return m_found.get();
    if (name == "moved" && m_moved->rowCount() > 0) return m_moved.get();
    return nullptr;
}

namespace {

using QField = ChangeQueryScreen::Field;
struct QueryEntry {
    QField field;
    const char* name;
    const char* caption;
    const char* mask;
};
// Go by the script names: the year answers to the caption 月份查詢： and the month to 年.
const QueryEntry kQueryEntries[] = {{QField::number, "number", "會籍查詢：", "9999"},
                                    {QField::name, "name", "姓名查詢：", ""},
                                    {QField::year, "year", "月份查詢：", "999"},
                                    {QField::month, "month", "年", "99"}};

// Follows the same lookup rules as searchEntry.
const QueryEntry* queryEntry(const std::string& name) {
    for (const QueryEntry& e : kQueryEntries)
        if (name == e.name || forms::captionKey(name) == forms::captionKey(e.caption)) return &e;
    return nullptr;
}

// Shared by lists() and pick(), which must agree on the name.
constexpr const char* kChangeList = "c03bak";

}  // namespace

std::vector<HeadlessField> ChangeQueryHeadless::fields() const {
    std::vector<HeadlessField> out;
    // The last flag turns the fields off while the result window is open.
    for (const QueryEntry& e : kQueryEntries)
        out.push_back({e.name, e.caption, e.mask, false, true, !m_parts->screen->windowOpen()});
    return out;
}

std::vector<HeadlessControl> ChangeQueryHeadless::controls() {
    ChangeQueryScreen& s = *m_parts->screen;
    std::vector<HeadlessControl> out;
    out.push_back(control("確定", ControlKind::Button, false, [&s] { s.confirm(); }));
    HeadlessControl cancel = control("取消", ControlKind::Button, false, [&s] { s.cancel(); });
    cancel.closesScreen = true;
    out.push_back(std::move(cancel));
    // Listed at all times but shown only with the window, so a script can tell a hidden button
    // from a missing one.
    out.push_back(control(
        "關閉", ControlKind::Button, false, [&s] { s.closeWindow(); }, s.windowOpen()));
    return out;
}

std::vector<HeadlessList> ChangeQueryHeadless::lists() const {
    const ChangeQueryScreen& s = *m_parts->screen;
    // The list is present even while the window is closed, but marked as not shown. Its rows keep
    // the order of windowRows(), so a picked index is the row's place there.
    HeadlessList list{kChangeList, "", {}, false, s.windowOpen(), true};
    for (const ChangeLogRow& r : s.windowRows())
        list.rows.push_back(r.indx + " " + r.name + " " + r.bname + " " + r.cdate);
    return {list};
}

std::string ChangeQueryHeadless::shown(const std::string& field) const {
    const QueryEntry* e = queryEntry(field);
    return e ? m_parts->screen->text(e->field) : std::string();
}

void ChangeQueryHeadless::edit(const std::string& field, const std::string& big5) {
    if (const QueryEntry* e = queryEntry(field)) m_parts->screen->setText(e->field, big5);
}

void ChangeQueryHeadless::pick(const std::string& list, size_t index) {
    if (list == kChangeList) m_parts->screen->selectWindowRow(index);
}

std::string ChangeQueryHeadless::state() const {
    // Tested first, so a closed screen says so even if its window was open at the time.
    if (m_parts->screen->closed()) return "closed";
    return m_parts->screen->windowOpen() ? "window" : "browse";
}

std::string ChangeQueryHeadless::focus() const {
    for (const QueryEntry& e : kQueryEntries)
        if (e.field == m_parts->screen->focus()) return e.name;
    return {};
}

namespace {
// The browse has one field, with no script name, so it is found by this caption alone.
constexpr const char* kHeader = "報表抬頭";
}

std::vector<HeadlessField> BrowseHeadless::fields() const {
    return {{"", kHeader, "", false, m_parts->browse->signInOpen(), m_parts->browse->signInOpen()}};
}

std::vector<HeadlessControl> BrowseHeadless::controls() {
    MemberBrowse& b = *m_parts->browse;
    std::vector<HeadlessControl> out;
    auto push = [&](std::string caption, std::function<void()> press, bool shown = true) {
        out.push_back(
            control(std::move(caption), ControlKind::Button, false, std::move(press), shown));
    };
    // One flag covers whichever option menu is open; the numbers 1 to 7 are shown together and do
    // not tell how many options that menu has.
    const bool options = b.options() != MemberBrowse::Options::None;
    // This caption is the browse's own title, so it can differ from one browse to another.
    push(b.title(), [&b] { b.showRosterOptions(); });
    push("一般報表", [&b] { b.openGeneral(); });
    push("簽到簿", [&b] { b.openSignIn(); });
    push("會員資料表", [&b] { b.printDataSheet(); });
    push("標籤/信封", [&b] { b.showLabelOptions(); });
    push("會員通訊冊", [&b] { b.printDirectory(); });
    push("簡易報表", [&b] { b.showSimpleOptions(); });
    out.push_back(
        control("本年度", ControlKind::Option, !b.nextYearChosen(), [&b] { b.chooseThisYear(); }));
    out.push_back(
        control("下年度", ControlKind::Option, b.nextYearChosen(), [&b] { b.chooseNextYear(); }));
    push("瀏覽", [&b] { b.browseCollection(); });
    push("儲存", [&b] { b.saveCollection(); });
    push("刪除", [&b] { b.discardCollection(); });
    push("剔除", [&b] { b.weedOutCollection(); });
    push("電子郵件資料轉檔", [&b] { b.exportAddresses(); });
    push("Email 作業", [&b] { b.emailWork(); });
    push("Excel 檔", [&b] { b.saveWorkbook(); });
    // The options of the menu shown, by number: "1" .. "7".
    for (int n = 1; n <= 7; ++n)
        push(
            std::to_string(n), [&b, n] { b.chooseOption(n); }, options);
    // mprnsel1.
    const bool general = b.general().open;
    for (int n = 1; n <= 4; ++n)
        push(
            "報表" + std::to_string(n), [&b, n] { b.preset(n); }, general);
    // columns and flags run in parallel: entry i of one belongs to entry i of the other. Add to
    // both at the same place, since the loop takes its length from columns alone.
    const char* columns[] = {"出生日期", "學歷",     "證書字號", "執業名稱",
                             "聯絡地址", "電話傳真", "入會日期"};
    bool GeneralColumns::*flags[] = {&GeneralColumns::birday, &GeneralColumns::grad,
                                     &GeneralColumns::bidno,  &GeneralColumns::bname,
                                     &GeneralColumns::addr,   &GeneralColumns::tel,
                                     &GeneralColumns::inday};
    for (size_t i = 0; i < std::size(columns); ++i) {
        const bool on = b.general().columns.*flags[i];
        out.push_back(control(
            columns[i], ControlKind::CheckBox, on,
            [&b, flag = flags[i], on] {
                // The columns are read again at the press, so ticks changed since the fetch
                // survive; only this box is set, to the opposite of what it showed when fetched.
                GeneralColumns c = b.general().columns;
                c.*flag = !on;
                b.setGeneralColumns(c);
            },
            general));
    }
    push(
        "列印", [&b] { b.printGeneral(); }, general);
    push(
        "儲存文字檔", [&b] { b.saveGeneralText(); }, general);
    push(
        "結束", [&b] { b.closeGeneral(); }, general);
    // This 確定 and the 取消 after it belong to the sign-in dialog and are hidden without it.
    push(
        "確定", [&b] { b.confirmSignIn(); }, b.signInOpen());
    push(
        "取消", [&b] { b.cancelSignIn(); }, b.signInOpen());
    HeadlessControl end = control("結束瀏覽", ControlKind::Button, false, [&b] { b.end(); });
    end.closesScreen = true;
    out.push_back(std::move(end));
    return out;
}

std::vector<HeadlessList> BrowseHeadless::lists() const {
    MemberBrowse& b = *m_parts->browse;
    HeadlessList list{"temptst", b.caption(), {}, false, true, true};
    const xbase::Cursor& set = b.set();
    // Rows go in cursor order, so the index a script picks is the row number that select()
    // receives.
    for (size_t r = 0; r < set.rowCount(); ++r)
        list.rows.push_back(cellText(set, r, "indx") + " " + cellText(set, r, "name"));
    return {list};
}

std::string BrowseHeadless::shown(const std::string& field) const {
    return forms::captionKey(field) == forms::captionKey(kHeader) ? m_parts->browse->signInHeader()
                                                                  : std::string();
}

void BrowseHeadless::edit(const std::string& field, const std::string& big5) {
    if (forms::captionKey(field) == forms::captionKey(kHeader))
        m_parts->browse->setSignInHeader(big5);
}

void BrowseHeadless::pick(const std::string& list, size_t index) {
    if (list == "temptst") m_parts->browse->select(index);
}

const xbase::Cursor* BrowseHeadless::cursor(const std::string& name) const {
    MemberBrowse& b = *m_parts->browse;
    if (name == "temptst") return &b.set();
    // The print's rows go by their cursor's own name and are offered only once there has been a
    // print.
    if (b.lastPrint() && name == b.lastPrintRows().name()) return &b.lastPrintRows();
    return nullptr;
}

}  // namespace go::members
