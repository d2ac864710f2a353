/*
 * Runs the screen of one register on top of the record cycle, which calls the overrides here when
 * a row is started, a field is left or a save or cancel happens. Numbers are checked against the
 * saved rows, read afresh through keys() each time. The number memory and the list of copied files
 * last for one edit and are reset when the next begins. A search goes from search() through
 * settleSearch(), which either moves the register or opens the browse, and closeBrowse() brings
 * the user back to a row.
 */
#include "correspondence/document_screen.h"

#include "data/number_text.h"
#include "forms/main_table.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::correspondence {
namespace {

std::string big5(std::string_view utf8) {
    return text::encodeFromUtf8(utf8);
}

constexpr size_t kSubjectWidth = 130;

}  // namespace

// Encoded once and kept for the life of the program, so the returned reference stays valid. The
// order matters: the first kind is the default for a blank field and pickKind takes an index into
// this list.
const std::vector<std::string>& documentKinds() {
    static const std::vector<std::string> kKinds = {big5("普通"), big5("速件"), big5("最速件"),
                                                    big5("機密")};
    return kKinds;
}

// The registers differ in the category field, which only incoming has, and in the messages: name
// is the sending agency on incoming and the receiving one on outgoing.
forms::RecordScreenSpec documentScreenSpec(Register reg) {
    const bool in = reg == Register::Incoming;
    forms::RecordScreenSpec s;
    s.fields = {"date"};
    if (in) s.fields.push_back("dept");
    for (const char* f : {"name", "kind", "content", "person", "note", "append", "app_na1",
                          "app_na2", "app_na3", "app_na4"})
        s.fields.push_back(f);
    s.required = {{"no", in ? "收文字號空白,請重新輸入!" : "發文字號空白,請重新輸入!"},
                  {"name", in ? "發文機關空白,請重新輸入!" : "收文機關空白,請重新輸入!"}};
    s.dateFields = {"date"};
    s.modifyFocus = "content";
    s.hasSearch = true;
    s.hasPrint = false;
    return s;
}

// The base is built first and reads setup.reg before setup is moved away. After that the group
// must be made from m_setup, not from the parameter, which works because m_setup is declared
// before m_group.
DocumentScreen::DocumentScreen(forms::MainTable& table, DocumentServices services,
                               ui::Dialogs& dialogs, const data::Clock& clock,
                               DocumentScreenSetup setup)
    : forms::RecordCycle(table, dialogs, clock, documentScreenSpec(setup.reg)),
      m_services(std::move(services)),
      m_setup(std::move(setup)),
      m_group(categoryGroupFor(m_setup.kind, m_setup.associationName)) {
    // Hiding the group also switches off pickOption, typeCategoryDigit and the category branch of
    // leaveField, which all test this flag.
    if (m_setup.reg == Register::Outgoing) m_group.shown = false;
    m_phrases.load(m_setup.phrases);
}

std::string DocumentScreen::caption() const {
    return reg() == Register::Incoming ? "收文作業" : "發文作業";
}

// The date mask follows the date form in use, "99/99/99" for two-digit years. An empty result
// means free text, and pickPhrase chooses its way of inserting by it.
std::string DocumentScreen::maskOf(const std::string& field) const {
    const DocumentField* f = findDocumentField(reg(), field);
    if (f == nullptr) return {};
    if (field == "date" && dateForm() == forms::DateForm::TwoDigitYear) return "99/99/99";
    return f->mask;
}

// The record number handed to numberTaken for the row being edited; 0 for a new row, which has no
// record yet.
uint32_t DocumentScreen::self() const {
    return isNewRow() ? 0 : table().recno();
}

// The third part of a key is the category on incoming and the sub-number on outgoing, trimmed so
// that stored padding plays no part. Without a source of saved rows the list is empty.
std::vector<DocumentKey> DocumentScreen::keys() const {
    std::vector<DocumentKey> out;
    if (!m_services.savedRows) return out;
    const DocumentRows rows = m_services.savedRows();
    const char* third = reg() == Register::Incoming ? "dept" : "no_idx";
    for (const DocumentRow& r : rows.rows)
        out.push_back({r.recno, rows.value(r, "date"), rows.value(r, "no"),
                       text::trim(rows.value(r, third))});
    return out;
}

// The date is read from the row because numbering runs per year, so it must be in place before
// this is called.
void DocumentScreen::fillDefaults() {
    putField("content", std::string(kSubjectWidth, ' '));
    const std::string date = table().get("date");
    if (reg() == Register::Incoming) {
        putField("dept", "1");
        const std::string no = nextIncomingNumber(keys(), "1", date);
        putField("no", no);
        // Remembered so that trying another category and coming back to 1 restores this number
        // instead of asking for a new one.
        m_memory = {"1", no};
    } else {
        putField("no", nextOutgoingNumber(keys(), date));
        putField("no_idx", " ");
        m_memory.reset();
    }
    // Files copied in an earlier edit are no longer this edit's to remove, so the list starts
    // empty.
    m_copied.clear();
}

// Remembers the row's own category and number. For a row in category 2 with number 0007, picking 1
// proposes a new number and picking 2 again gives 0007 back.
void DocumentScreen::startModify() {
    if (reg() == Register::Incoming)
        m_memory = {text::trim(table().get("dept")), table().get("no")};
    m_copied.clear();
}

void DocumentScreen::focusEntered(const std::string& field) {
    if (mode() != forms::Mode::Edit) return;
    if (field != "kind") {
        m_kindList = false;
    } else {
        m_kindList = true;
        // A blank kind takes the first entry as soon as the field is entered.
        if (text::isBlank(table().get("kind"))) putField("kind", documentKinds().front());
    }
    // Kept as the value typeCategoryDigit falls back to when the next typed character is not 1 to
    // 3.
    if (field == "dept") m_rememberedDept = text::trim(table().get("dept"));
}

// Only the last character typed counts, so "12" gives 2. Only the digit changes here; sender and
// number follow when the field is left, through pickOption.
void DocumentScreen::typeCategoryDigit(const std::string& typed) {
    if (!fieldEnabled("dept") || !m_group.shown) return;
    const std::string t = text::trim(typed);
    // Empty input is turned into a character below '1' so that it takes the restoring branch.
    const char c = t.empty() ? '\b' : t.back();
    if (c < '1' || c > '3') {
        putField("dept", m_rememberedDept.empty() ? "1" : m_rememberedDept);
        return;
    }
    putField("dept", std::string(1, c));
}

// Options count from 1 while the group's array counts from 0. A choice sets the category,
// overwrites the sender name and supplies a number, so the three fields always change together.
void DocumentScreen::pickOption(int option) {
    if (!optionsEnabled() || !m_group.shown || option < 1 || option > 7) return;
    const CategoryOption& o = m_group.options[static_cast<size_t>(option - 1)];
    if (!o.shown) return;
    const std::string dept = std::to_string(o.dept);
    putField("dept", dept);
    putField("name", big5(o.sender));
    // The remembered number belongs to one category and is reused only for it; any other category
    // gets the next number for the year of the row's date.
    if (m_memory && m_memory->first == dept)
        putField("no", m_memory->second);
    else
        putField("no", nextIncomingNumber(keys(), dept, table().get("date")));
    m_rememberedDept = dept;
    m_kindList = false;
    setFocus("name");
}

// Derived from the category digit in the row, so typing a digit and picking an option show alike.
// A position past the last row has no category unless a new row is being entered.
int DocumentScreen::chosenOption() const {
    if (table().isEof() && !isNewRow()) return 0;
    const long long d = data::numberValue(text::trim(table().get("dept")));
    return d >= 1 && d <= 3 ? static_cast<int>(d) : 0;
}

void DocumentScreen::pickKind(int index) {
    if (mode() != forms::Mode::Edit || index < 0 ||
        static_cast<size_t>(index) >= documentKinds().size())
        return;
    putField("kind", documentKinds()[static_cast<size_t>(index)]);
    m_kindList = false;
    setFocus("content");
}

void DocumentScreen::kindEnter() {
    m_kindList = false;
}

// Empties the number, and the sub-number on outgoing, so that the refused value cannot stay in the
// row. The number arrives in Big5 and is decoded for the UTF-8 message.
void DocumentScreen::refuseDuplicate(const std::string& shownNumber) {
    const char* what = reg() == Register::Incoming ? "收文字號" : "發文字號";
    warn(std::string("＊　") + what + "[ " + text::decodeToUtf8(shownNumber) + " ]重複 ! ! !　＊");
    putField("no", "    ");
    if (reg() == Register::Outgoing) putField("no_idx", " ");
    setFocus("no");
}

// The formed number is what gets compared and written back, while the message shows what the user
// typed.
bool DocumentScreen::checkIncomingNumber(const std::string& typed) {
    const std::string no = data::formNumber(typed, data::kDocumentNumberWidth);
    if (numberTaken(keys(), no, table().get("dept"), table().get("date"), self())) {
        refuseDuplicate(text::trim(typed));
        return false;
    }
    putField("no", no);
    return true;
}

// Number and sub-number are unique only as a pair, so both are read from the row. A clash on
// number 0012 with sub-number A is shown as 0012-A.
bool DocumentScreen::checkOutgoingNumber() {
    const std::string no = data::formNumber(table().get("no"), data::kDocumentNumberWidth);
    const std::string sub = text::trim(table().get("no_idx"));
    if (numberTaken(keys(), no, sub, table().get("date"), self())) {
        refuseDuplicate(no + "-" + sub);
        return false;
    }
    putField("no", no);
    return true;
}

bool DocumentScreen::isAttachmentField(const std::string& field) const {
    for (int k = 1; k <= 4; ++k)
        if (field == attachmentField(k)) return true;
    return false;
}

bool DocumentScreen::leaveField(const std::string& field) {
    const std::string value = table().get(field);
    if (field == "no") {
        // A blank number may be left; the required-field list covers it on save.
        if (text::isBlank(value)) return true;
        if (reg() == Register::Incoming) return checkIncomingNumber(value);
        // Only formed here. The duplicate check waits for the sub-number, without which the pair
        // is not known.
        putField("no", data::formNumber(value, data::kDocumentNumberWidth));
        setFocus("no_idx");
        return true;
    }
    if (field == "no_idx") {
        // The result is dropped because a refusal has already sent the focus back to the number,
        // and the sub-number field need not hold it.
        if (!text::isBlank(table().get("no"))) (void)checkOutgoingNumber();
        return true;
    }
    if (field == "dept" && m_group.shown) {
        const long long d = data::numberValue(text::trim(value));
        // Leaving the category works like picking its option, refreshing sender and number.
        // Anything outside 1 to 3 counts as 1.
        pickOption(optionForDigit(d >= 1 && d <= 3 ? static_cast<int>(d) : 1));
        return true;
    }
    if (field == "kind") m_kindList = false;
    if (isAttachmentField(field) && !text::isBlank(value)) {
        // Decoded before looking for separators, because the second byte of a Big5 character can
        // equal a backslash, as in 功 (A5 5C), and a byte search would refuse such names.
        const std::string name = text::decodeToUtf8(text::trim(value));
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name == "." || name == "..") {
            warn("附件名稱只能是 " + m_services.folder->name() + " 資料夾內的檔名");
            return false;
        }
    }
    return true;
}

void DocumentScreen::refuseBlank(const forms::RequiredField& r) {
    // A refused save hides the kind list too.
    m_kindList = false;
    warn(r.message);
}

bool DocumentScreen::checkSave() {
    m_kindList = false;
    // The number was checked when its field was left; the date or category may have changed
    // since, so it is checked again against the row as it is now.
    if (reg() == Register::Incoming) {
        const std::string no = table().get("no");
        if (numberTaken(keys(), no, table().get("dept"), table().get("date"), self())) {
            refuseDuplicate(text::trim(no));
            return false;
        }
        return true;
    }
    return checkOutgoingNumber();
}

void DocumentScreen::hideLists() {
    m_kindList = false;
    m_phrases.hide();
}

// The saved row now refers to the copied files, so they are forgotten without being deleted.
void DocumentScreen::afterWrite() {
    hideLists();
    m_copied.clear();
}

void DocumentScreen::cancelled() {
    // The row that named them is gone, so the files copied in for it go too.
    for (const std::string& name : m_copied) {
        if (m_services.folder == nullptr) break;
        Status s = m_services.folder->remove(name);
        // A file that is already gone is the wanted outcome. Other failures are reported and the
        // loop goes on to the remaining files.
        if (!s && s.code() != StatusCode::NotFound) (void)forms::succeeded(s, dialogs());
    }
    m_copied.clear();
    hideLists();
}

void DocumentScreen::attach(int slot) {
    if (!attachEnabled() || slot < 1 || slot > 4 || m_services.folder == nullptr) return;
    ui::FileRequest request;
    request.prompt = "請選擇附件檔名";
    Result<std::string> picked = dialogs().openFile(request);
    if (!picked) {
        // Closing the file dialog without a choice is not an error and passes silently.
        if (picked.status().code() != StatusCode::Cancelled)
            (void)forms::succeeded(picked.status(), dialogs());
        return;
    }
    const std::string field = attachmentField(slot);
    const DocumentField* f = findDocumentField(reg(), field);
    const std::string number = data::formNumber(table().get("no"), data::kDocumentNumberWidth);
    Result<std::string> name =
        m_services.folder->attach(*picked, number, slot, clock().today(), f->width);
    if (!name) {
        dialogs().inform("附件無法複製：" + name.status().message(), "注意", ui::Icon::Exclamation);
        return;
    }
    // Each copy is recorded, so attaching twice to one slot leaves both files listed and a cancel
    // removes both.
    m_copied.push_back(*name);
    putField(field, *name);
}

// Opening does not depend on edit mode, but there must be a row: past the last record only a new
// row has attachment fields to read.
void DocumentScreen::openAttachment(int slot) {
    if (!openEnabled() || slot < 1 || slot > 4 || m_services.folder == nullptr) return;
    if (table().isEof() && !isNewRow()) return;
    const std::string stored = table().get(attachmentField(slot));
    if (text::isBlank(stored)) return;
    Result<std::string> path = m_services.folder->resolve(stored);
    if (!path) {
        dialogs().inform("附件無法開啟：" + path.status().message(), "注意", ui::Icon::Exclamation);
        return;
    }
    Status s = m_services.opener->openFile(*path);
    if (!s) dialogs().inform("附件無法開啟：" + s.message(), "注意", ui::Icon::Exclamation);
}

// Opens only for enabled fields marked for phrases. The caret is stored with the field, because
// pickPhrase needs both after the focus has moved to the list.
void DocumentScreen::phraseKey(const std::string& field, size_t caret) {
    const DocumentField* f = findDocumentField(reg(), field);
    if (f == nullptr || !f->phrases || !fieldEnabled(field)) return;
    m_phrases.open(field, caret);
    m_kindList = false;
    setFocus("phrases");
}

void DocumentScreen::pickPhrase(int index) {
    const std::optional<forms::PhraseList::Pick> p = m_phrases.pick(index);
    if (!p) return;
    const std::string current = table().get(p->field);
    const std::string mask = maskOf(p->field);
    const DocumentField* f = findDocumentField(reg(), p->field);
    forms::TypedPhrase typed =
        mask.empty() ? forms::typePhraseIntoText(current, p->caret, p->phrase)
                     : forms::typePhrase(ui::EntryMask(mask), current, p->caret, p->phrase);
    // A masked entry is laid out by its mask; free text can outgrow the field, so it is cut to the
    // field's width.
    if (mask.empty() && f != nullptr) typed.stored = text::cut(typed.stored, f->width);
    edit(p->field, typed.stored);
    setFocus(p->field);
}

// One search or browse at a time. The dialog gets its own snapshot of the rows, so records saved
// later do not appear in it.
void DocumentScreen::search() {
    if (!enabled(forms::Button::Search) || m_search || m_browse || !m_services.savedRows) return;
    m_search = std::make_unique<DocumentSearch>(reg(), m_services.savedRows(), dialogs(), clock());
}

void DocumentScreen::settleSearch() {
    if (!m_search || !m_search->closed()) return;
    // Taken out of the member first, so the screen no longer counts as searching when the register
    // moves or the browse opens. The local pointer keeps the dialog alive while its result is
    // read; a dialog closed with neither result is simply dropped.
    std::unique_ptr<DocumentSearch> done = std::move(m_search);
    if (done->moveTo()) {
        (void)moveFromOutside(*done->moveTo());
        return;
    }
    if (done->hits() && m_services.printer != nullptr && m_services.fs != nullptr)
        m_browse =
            std::make_unique<DocumentBrowse>(reg(), std::move(*done->hits()), *m_services.printer,
                                             dialogs(), *m_services.fs, m_services.dataDir);
}

void DocumentScreen::closeBrowse() {
    if (!m_browse) return;
    // The record number is read before the browse is released; 0 means there is no row to move to.
    // A view holding sharedBrowse() keeps the object alive a little longer.
    const uint32_t recno = m_browse->close();
    m_browse.reset();
    if (recno != 0) (void)moveFromOutside(recno);
}

}  // namespace go::correspondence
