#include "shell/login.h"

#include "data/password_verifier.h"
#include "platform/text/big5_text.h"

namespace go::shell {

LoginOutcome LoginController::confirm(std::string_view typed) {
    if (text::isBlank(typed)) return LoginOutcome::EndSilently;
    Result<data::StoredPassword> stored = m_settings.readPassword();
    if (!stored) {
        // Without the verifier no password can be checked; say so rather than end unexplained.
        m_dialogs.inform("密碼檔 pswd.mem 不存在或已損壞，無法登入。", "錯誤", ui::Icon::Stop);
        return LoginOutcome::EndRefused;
    }
    if (data::passwordVerifier(typed) != stored->verifier) {
        m_dialogs.bell();
        m_dialogs.bell();
        m_dialogs.inform("＊ ＊ 密碼錯誤！ ＊ ＊", "錯誤", ui::Icon::Stop);
        return LoginOutcome::EndRefused;
    }
    return LoginOutcome::Passed;
}

}  // namespace go::shell
