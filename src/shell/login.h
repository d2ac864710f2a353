#pragma once
// The login check of the password screen: one attempt. A blank entry ends the program silently;
// a wrong one rings twice, shows the stop message and ends it; the right one lets start-up go on.

#include <string_view>

#include "platform/ui/dialogs.h"
#include "shell/settings_files.h"

namespace go::shell {

enum class LoginOutcome {
    Passed,       // go on to the main window
    EndSilently,  // blank entry or 取消: end without a message
    EndRefused,   // wrong password or no readable pswd.mem: a message was shown; end
};

class LoginController {
public:
    LoginController(const SettingsFiles& settings, ui::Dialogs& dialogs)
        : m_settings(settings), m_dialogs(dialogs) {}

    // "確定" with the nine positions of the password box (Big5 bytes, letters upper-cased).
    LoginOutcome confirm(std::string_view typed);
    // "取消".
    LoginOutcome cancel() { return LoginOutcome::EndSilently; }

private:
    const SettingsFiles& m_settings;
    ui::Dialogs& m_dialogs;
};

}  // namespace go::shell
