/*
 * Carries an import from the file picker to the member table. open reads the file, reports refused
 * rows and builds the object over the accepted ones; update asks, calls write and closes the
 * screen on success. write opens c03 in its own workspace, maps ID numbers to records and then
 * goes through the rows. The rows stay fixed after construction, so the list, the count and the
 * write agree.
 */
#include "mailing/email_import.h"

#include <map>

#include "forms/main_table.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/xbase/field_value.h"

namespace go::mailing {
namespace {

constexpr const char* kMembers = "c03";
constexpr const char* kAlias = "tr_email_c03";

xbase::Cursor emailDataOf(const std::vector<EmailRow>& rows) {
    xbase::Cursor data("email_data", {{"idno", 'C', static_cast<uint16_t>(kIdnoWidth)},
                                      {"email", 'C', static_cast<uint16_t>(kEmailWidth)},
                                      {"cname", 'C', static_cast<uint16_t>(kCnameWidth)},
                                      {"ename", 'C', static_cast<uint16_t>(kEnameWidth)}});
    for (const EmailRow& r : rows)
        (void)data.appendRow({expr::textValue(r.idno), expr::textValue(r.email),
                              expr::textValue(r.cname), expr::textValue(r.ename)});
    data.goTop();
    return data;
}

// The key an ID number is matched on: without blanks around it, letters upper-cased.
std::string idKey(std::string_view id) {
    // Used for both sides of the match, so " a123" in the file finds "A123 " in the table.
    return text::upperAscii(text::trimmed(id));
}

}  // namespace

std::string refusedRowsMessage(const std::vector<RefusedRow>& refused) {
    std::string text = "下列資料的 Email 超過 " + std::to_string(kEmailWidth) + " 個字元，未轉入：";
    for (const RefusedRow& r : refused) {
        text += "\n第 " + std::to_string(r.number) + " 筆  身分證號[" +
                text::decodeToUtf8(r.row.idno) + "]  " + text::decodeToUtf8(r.row.email) + " (" +
                std::to_string(r.row.email.size()) + " 字元)";
    }
    return text;
}

// m_data is built from m_rows, not from the parameter already moved away, so m_rows must stay
// declared before it.
EmailImport::EmailImport(xbase::Engine& engine, std::string dataDir, ui::Dialogs& dialogs,
                         std::vector<EmailRow> rows)
    : m_engine(engine),
      m_dir(std::move(dataDir)),
      m_dialogs(dialogs),
      m_rows(std::move(rows)),
      m_data(emailDataOf(m_rows)) {}

Result<std::shared_ptr<EmailImport>> EmailImport::open(xbase::Engine& engine, std::string dataDir,
                                                       ui::Dialogs& dialogs) {
    Result<std::string> path = dialogs.openFile({"請選擇檔案", {{"csv", {"csv"}}}, "", ""});
    if (!path) return path.status();
    Result<std::string> bytes = readWholeFile(engine.fileSystem(), *path);
    if (!bytes) return bytes.status();
    EmailFile file = readEmailFile(*bytes);
    if (!file.refused.empty())
        dialogs.inform(refusedRowsMessage(file.refused), kCaption, ui::Icon::Exclamation);
    return std::make_shared<EmailImport>(engine, std::move(dataDir), dialogs, std::move(file.rows));
}

void EmailImport::update() {
    if (!m_dialogs.askYesNo("您確定要更新Email資料?", "更新", ui::Icon::Question, ui::Answer::No))
        return;
    Result<size_t> count = write();
    // On an error m_closed stays false, so the user can try again or leave.
    if (!forms::succeeded(count.status(), m_dialogs)) return;
    m_dialogs.inform(" 資料更新完成，共計更新 [" + std::to_string(*count) + "] 筆！", "更新完成",
                     ui::Icon::None);
    m_closed = true;
}

Result<size_t> EmailImport::write() {
    xbase::Workspace ws(m_engine);
    Result<xbase::Handle*> opened = ws.use(m_dir, kMembers, kAlias);
    if (!opened) return opened.status();
    xbase::Handle& members = **opened;
    // Table buffering holds the edits until writeAll, after the rows have been gone through.
    GO_TRY(members.setBuffering(xbase::Buffering::Table));
    // The first current member of each ID number, in table order.
    std::map<std::string, uint32_t> byId;
    const xbase::Table& t = members.table();
    const int id = t.fieldIndex("id");
    const int withdrawn = t.fieldIndex("del_flag");
    if (id < 0 || withdrawn < 0)
        return invalid(std::string(kMembers) + ": 缺少 id 或 del_flag 欄位");
    members.scan([&](const xbase::RecordView& row, uint32_t recno) {
        // A member with del_flag set is left out, so an ID number it shares with a current member
        // leads to the current one.
        if (xbase::decodeField(row.field(withdrawn), row.raw(withdrawn)).logical) return true;
        const std::string key = idKey(row.raw(id));
        // emplace keeps the entry already there: with the same ID number at records 3 and 8,
        // record 3 stays. Blank ID numbers are left out, as they identify nobody.
        if (!key.empty()) byId.emplace(key, recno);
        return true;
    });
    size_t count = 0;
    for (const EmailRow& r : m_rows) {
        const std::string key = idKey(r.idno);
        if (key.empty()) continue;
        auto it = byId.find(key);
        if (it == byId.end()) continue;
        GO_TRY(members.gotoRecno(it->second));
        GO_TRY(members.putText("email", r.email));
        // Counts matched rows, not distinct members: two rows for one ID number add 2, and the
        // later address stays.
        ++count;
    }
    GO_TRY(members.writeAll());
    return count;
}

}  // namespace go::mailing
