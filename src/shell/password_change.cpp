/*
 * Changes the password through a chain of checks in which the first failure ends the run, so the
 * file is written only after the last one has passed. The stored value is read first, since it
 * supplies both the verifier to check against and the carried number to write back.
 */
#include "shell/password_change.h"

#include "data/password_verifier.h"
#include "platform/text/big5_text.h"

namespace go::shell {

// Hands back the outcome it was given, so run() can show the message and leave in one statement.
// The bell rings for a wrong current password and a mismatch.
PasswordChangeOutcome PasswordChange::refuse(PasswordChangeOutcome outcome, std::string text,
                                             bool bell) {
    if (bell) {
        m_dialogs.bell();
        m_dialogs.bell();
    }
    m_dialogs.inform(std::move(text), "錯誤", ui::Icon::Stop);
    return outcome;
}

PasswordChangeOutcome PasswordChange::run() {
    Result<data::StoredPassword> stored = m_settings.readPassword();
    if (!stored) {
        return refuse(PasswordChangeOutcome::FileError,
                      "密碼檔 pswd.mem 不存在或已損壞，無法變更密碼。", false);
    }
    const std::string current = m_prompt.ask("請輸入密碼");
    // Cancelling gives blanks, so it ends here silently; at the two later prompts blanks are
    // reported as an invalid change.
    if (text::isBlank(current)) return PasswordChangeOutcome::Cancelled;
    if (data::passwordVerifier(current) != stored->verifier) {
        return refuse(PasswordChangeOutcome::WrongCurrent, "＊ ＊ 密碼輸入錯誤！＊ ＊", true);
    }
    const std::string first = m_prompt.ask("請輸入新密碼");
    if (text::isBlank(first)) {
        return refuse(PasswordChangeOutcome::BlankNew, "＊ ＊ 密碼變更無效！ ＊ ＊", false);
    }
    const std::string second = m_prompt.ask("請再輸入一次新密碼確認");
    if (text::isBlank(second)) {
        return refuse(PasswordChangeOutcome::BlankNew, "＊ ＊ 密碼變更無效！ ＊ ＊", false);
    }
    if (first != second) {
        return refuse(PasswordChangeOutcome::Mismatch, "＊ ＊ 密碼確認錯誤，變更無效！ ＊ ＊",
                      true);
    }
    const int verifier = data::passwordVerifier(first);
    // 9999 still fits in the four digits, 10000 is refused.
    if (verifier > 9999) {
        return refuse(PasswordChangeOutcome::TooLarge,
                      "＊ ＊ 此新密碼無法使用，變更無效！ ＊ ＊\n"
                      "密碼中的中文或全形字使密碼檢查碼超過四位數，密碼檔存不下，"
                      "存了也無法再登入。\n請少用中文或全形字，或改用英文字母、數字或半形符號。",
                      false);
    }
    const Status written = m_settings.writePassword({verifier, stored->carried});
    if (!written) {
        return refuse(PasswordChangeOutcome::FileError,
                      "密碼檔 pswd.mem 無法寫入，密碼未變更。\n" + written.message(), false);
    }
    m_dialogs.inform("＊ ＊ 密碼變更完成！ ＊ ＊", "完成", ui::Icon::None);
    return PasswordChangeOutcome::Changed;
}

}  // namespace go::shell
