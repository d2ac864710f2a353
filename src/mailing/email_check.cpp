/*
 * Collects the warnings in one pass over c03 and only then shows them, so a failed read yields an
 * error and no partial run of boxes. emailWarnings needs no dialogs; checkEmails puts its result
 * on the screen.
 */
#include "mailing/email_check.h"

#include "forms/main_table.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::mailing {

Result<std::vector<std::string>> emailWarnings(xbase::Workspace& ws, const std::string& dataDir) {
    std::vector<std::string> warnings;
    int indx = -1;
    int email = -1;
    bool missing = false;
    Status read =
        xbase::scanOnce(ws, dataDir, "c03", "", [&](const xbase::RecordView& row, uint32_t) {
            // The field positions are looked up on the first row only; a table without rows
            // therefore never reports missing fields.
            if (email < 0) {
                indx = row.fieldIndex("indx");
                email = row.fieldIndex("email");
                if (indx < 0 || email < 0) {
                    missing = true;
                    return false;
                }
            }
            const std::string_view address = row.raw(email);
            // A blank address passes, as does one with an at sign anywhere: "abc" is reported,
            // "a@" is not.
            if (text::isBlank(address) || address.find('@') != std::string_view::npos) return true;
            warnings.push_back("會員編號[" + text::decodeToUtf8(row.raw(indx)) + "][ " +
                               text::decodeToUtf8(address) + " ]錯誤郵寄地址錯誤，請重新輸入");
            return true;
        });
    if (!read) return read;
    if (missing) return invalid("c03: 沒有 indx 或 email 欄位");
    return warnings;
}

void checkEmails(xbase::Workspace& ws, const std::string& dataDir, ui::Dialogs& dialogs) {
    Result<std::vector<std::string>> warnings = emailWarnings(ws, dataDir);
    if (!forms::succeeded(warnings.status(), dialogs)) return;
    for (const std::string& w : *warnings) dialogs.inform(w, "警告", ui::Icon::Exclamation);
}

}  // namespace go::mailing
