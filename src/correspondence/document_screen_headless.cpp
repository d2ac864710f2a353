/*
 * Presents the document screen as plain fields, controls, lists and focus names, and passes edits,
 * keys and presses back to it, so it can be driven without a window. What is shown depends on
 * which layer is open: the search dialog comes first, then the browse, then the record form
 * handled by the base class. Events that can close the dialog are followed by settleSearch(),
 * which destroys it, so controls and pointers taken earlier must not be used afterwards.
 */
#include "correspondence/document_screen_headless.h"

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::correspondence {
namespace {

using forms::ControlKind;
using forms::HeadlessControl;
using forms::HeadlessField;
using forms::HeadlessList;

// The names callers use for the lists. They differ from the screen's own focus targets, and
// focus() translates between the two.
constexpr const char* kKindList = "kind";
constexpr const char* kPhraseList = "sentence";
constexpr const char* kGrid = "temptst";

std::vector<HeadlessField> registerFields(Register reg) {
    std::vector<HeadlessField> out;
    for (const DocumentField& f : documentFields(reg))
        out.push_back({f.name, f.caption, f.mask, f.mask.empty(), true, false});
    return out;
}

HeadlessControl control(std::string caption, ControlKind kind, bool shown, bool enabled,
                        bool checked, std::function<void()> press) {
    HeadlessControl c;
    c.caption = std::move(caption);
    c.kind = kind;
    c.shown = shown;
    c.enabled = enabled;
    c.checked = checked;
    c.press = std::move(press);
    return c;
}

const char* const kSearchCategories[] = {"上級衛生主管機關", "上級公會", "其　它"};

}  // namespace

// m_screen is a reference into parts, so the parts have to live as long as this object.
DocumentScreenHeadless::DocumentScreenHeadless(std::shared_ptr<DocumentScreenParts> parts)
    : forms::RecordScreenHeadless(*parts->screen, registerFields(parts->screen->reg()), parts),
      m_screen(*parts->screen) {}

// Requires an open search dialog, which fields() tests before calling. The date mask follows the
// dialog's own date form rather than the register's fields.
std::vector<HeadlessField> DocumentScreenHeadless::searchFields() const {
    const DocumentSearch& s = *m_screen.searchDialog();
    const bool in = s.reg() == Register::Incoming;
    const std::string date =
        s.dateForm() == forms::DateForm::TwoDigitYear ? "99/99/99" : "999/99/99";
    return {{"no", in ? "收文字號" : "發文字號", "9999", false, true, true},
            {"name", in ? "發文機關" : "收文機關", std::string(60, 'X'), false, true, true},
            {"date1", in ? "收文日期" : "發文日期", date, false, true, true},
            {"date2", "到", date, false, true, true}};
}

std::vector<HeadlessField> DocumentScreenHeadless::fields() const {
    if (m_screen.searchDialog()) return searchFields();
    if (m_screen.browse()) return {};
    return forms::RecordScreenHeadless::fields();
}

// The screen's mask wins because it follows the date form in use. The field's own mask is the
// fallback, except for multi-line fields, where an empty mask stands.
std::string DocumentScreenHeadless::maskOf(const HeadlessField& field) const {
    const std::string m = m_screen.maskOf(field.name);
    return m.empty() && !field.multiLine ? field.mask : m;
}

// The category is hidden together with its group, which is always the case on the outgoing
// register.
bool DocumentScreenHeadless::fieldShown(const std::string& field) const {
    if (field == "dept") return m_screen.categories().shown;
    return true;
}

std::vector<HeadlessControl> DocumentScreenHeadless::searchControls() {
    DocumentScreen& screen = m_screen;
    DocumentSearch& s = *screen.searchDialog();
    std::vector<HeadlessControl> out;
    if (s.reg() == Register::Incoming) {
        // The digit is captured by value, since each button must keep its own; the caption array
        // counts from 0, the categories from 1.
        for (int d = 1; d <= 3; ++d)
            out.push_back(control(kSearchCategories[d - 1], ControlKind::Option, true, true,
                                  s.category() == d, [&s, d] { s.pickCategory(d); }));
    }
    // Confirming comes first and settling second, because settleSearch() does nothing until the
    // dialog is closed. If the dialog stays open after confirming, it simply remains on show. Once
    // settled, the captured reference to it is dead.
    out.push_back(control("確定", ControlKind::Button, true, true, false, [&screen, &s] {
        s.confirm();
        screen.settleSearch();
    }));
    out.push_back(control("取消", ControlKind::Button, true, true, false, [&screen, &s] {
        s.cancel();
        screen.settleSearch();
    }));
    return out;
}

// Requires an open browse. Closing goes through the screen and not the browse itself, so that the
// register also moves to the chosen row.
std::vector<HeadlessControl> DocumentScreenHeadless::browseControls() {
    DocumentScreen& screen = m_screen;
    DocumentBrowse& b = *screen.browse();
    return {control(" 列印報表", ControlKind::Button, true, true, false, [&b] { b.print(); }),
            control("結束瀏覽", ControlKind::Button, true, true, false,
                    [&screen] { screen.closeBrowse(); })};
}

std::vector<HeadlessControl> DocumentScreenHeadless::controls() {
    if (m_screen.searchDialog()) return searchControls();
    if (m_screen.browse()) return browseControls();
    std::vector<HeadlessControl> out = forms::RecordScreenHeadless::controls();
    DocumentScreen& s = m_screen;
    const CategoryGroup& g = s.categories();
    // Hidden options are listed too, marked as not shown, so a position always maps to the same
    // option number: index 0 is option 1 for pickOption.
    for (size_t i = 0; i < g.options.size(); ++i) {
        const CategoryOption& o = g.options[i];
        const int option = static_cast<int>(i) + 1;
        out.push_back(control(o.caption, ControlKind::Option, g.shown && o.shown,
                              s.optionsEnabled(), option == s.chosenOption(),
                              [&s, option] { s.pickOption(option); }));
    }
    // Slots run from 1 to 4, the range attach() and openAttachment() accept.
    for (int k = 1; k <= 4; ++k) {
        out.push_back(control("插入附件 " + std::to_string(k), ControlKind::Button, true,
                              s.attachEnabled(), false, [&s, k] { s.attach(k); }));
        out.push_back(control("開啟附件 " + std::to_string(k), ControlKind::Button, true,
                              s.openEnabled(), false, [&s, k] { s.openAttachment(k); }));
    }
    return out;
}

void DocumentScreenHeadless::run(forms::Button b) {
    // The query button opens this screen's own dialog instead of going through the base class.
    if (b == forms::Button::Search) return m_screen.search();
    forms::RecordScreenHeadless::run(b);
}

// While the browse is open its grid is the only list, and while the search dialog is open there is
// none. Otherwise both pick lists are returned even when closed, with a flag telling whether they
// are visible.
std::vector<HeadlessList> DocumentScreenHeadless::lists() const {
    if (const DocumentBrowse* b = m_screen.browse()) {
        HeadlessList grid{kGrid, b->caption(), {}, false, true, true};
        for (size_t r = 0; r < b->rowCount(); ++r) {
            std::string line;
            // Cells lose their trailing padding and are joined with a bar, so "0001" and "A" read
            // as "0001 | A".
            for (size_t c = 0; c < b->columns().size(); ++c)
                line += (c ? " | " : "") + text::rtrim(b->cell(r, c));
            grid.rows.push_back(std::move(line));
        }
        return {grid};
    }
    if (m_screen.searchDialog()) return {};
    // The kind list's flag alone does not show it; the screen must also be in edit mode.
    const bool editing = m_screen.mode() == forms::Mode::Edit;
    HeadlessList kinds{kKindList, "", documentKinds(), true, editing && m_screen.kindListVisible(),
                       true};
    HeadlessList phrases{
        kPhraseList, "", m_screen.phraseList().phrases(), true, m_screen.phraseList().visible(),
        true};
    return {kinds, phrases};
}

std::string DocumentScreenHeadless::shown(const std::string& field) const {
    if (const DocumentSearch* s = m_screen.searchDialog()) return s->value(field);
    return forms::RecordScreenHeadless::shown(field);
}

void DocumentScreenHeadless::edit(const std::string& field, const std::string& big5) {
    if (DocumentSearch* s = m_screen.searchDialog()) return s->edit(field, big5);
    // The category takes the digit route, so input outside 1 to 3 restores the remembered value
    // instead of reaching the row.
    if (field == "dept") return m_screen.typeCategoryDigit(big5);
    forms::RecordScreenHeadless::edit(field, big5);
}

void DocumentScreenHeadless::enter(const std::string& field) {
    if (m_screen.searchDialog()) return;
    // Entering a field means the phrase list has lost the focus, so it is closed before the screen
    // reacts to the new field.
    if (m_screen.phraseList().visible()) m_screen.phraseListLeft();
    m_screen.focusEntered(field);
}

bool DocumentScreenHeadless::leave(const std::string& field) {
    if (DocumentSearch* s = m_screen.searchDialog()) {
        // The answer is saved before settling, since leaving a field may close the dialog and s
        // would then point to a destroyed object.
        const bool ok = s->leave(field);
        m_screen.settleSearch();
        return ok;
    }
    return forms::RecordScreenHeadless::leave(field);
}

void DocumentScreenHeadless::key(const std::string& where, forms::ScreenKey k) {
    // With the dialog or browse open, keys never reach the form underneath. Only Up and Down do
    // anything, and only in the browse; Up stops at the first row.
    if (m_screen.searchDialog() || m_screen.browse()) {
        if (DocumentBrowse* b = m_screen.browse()) {
            if (k == forms::ScreenKey::Down) b->select(b->current() + 1);
            if (k == forms::ScreenKey::Up && b->current() > 0) b->select(b->current() - 1);
        }
        return;
    }
    // The caret is placed after the last visible character and counted in characters, not bytes:
    // 收文 takes four bytes in Big5 but gives caret 2.
    if (k == forms::ScreenKey::F5)
        m_screen.phraseKey(where, text::decode(text::rtrim(shown(where))).size());
    if (k == forms::ScreenKey::Enter && where == "kind") m_screen.kindEnter();
}

// Indexes count from 0. While the browse is open only its grid can be picked from, and the form's
// lists are ignored.
void DocumentScreenHeadless::pick(const std::string& list, size_t index) {
    const int i = static_cast<int>(index);
    if (DocumentBrowse* b = m_screen.browse()) {
        if (list == kGrid) b->select(index);
        return;
    }
    if (list == kKindList) m_screen.pickKind(i);
    if (list == kPhraseList) m_screen.pickPhrase(i);
}

std::string DocumentScreenHeadless::state() const {
    const DocumentScreen& s = m_screen;
    if (s.searchDialog()) return "search";
    if (s.browse()) return "list";
    return forms::RecordScreenHeadless::state();
}

// The screen's target "phrases" is reported as "sentence" and "kinds" as "kind", matching the list
// names given out by lists(). Other targets are left to the base class.
std::string DocumentScreenHeadless::focus() const {
    const DocumentScreen& s = m_screen;
    if (const DocumentSearch* search = s.searchDialog()) return search->focus();
    if (s.browse()) return kGrid;
    const std::string& f = m_screen.focus();
    if (f == "phrases") return kPhraseList;
    if (f == "kinds") return kKindList;
    return forms::RecordScreenHeadless::focus();
}

// The result set can be reached only while the browse is open, under either spelling. The pointer
// refers into the browse, so it must not be kept after closing.
const xbase::Cursor* DocumentScreenHeadless::cursor(const std::string& name) const {
    const DocumentScreen& s = m_screen;
    if (s.browse() && (name == kGrid || name == "TEMPTST")) return &s.browse()->hits();
    return nullptr;
}

}  // namespace go::correspondence
