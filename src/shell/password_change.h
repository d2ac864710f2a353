#pragma once
// The password change `upswd`: asks for the current password, then twice for the new one, and
// writes the new verifier into pswd.mem, keeping the carried number. Every refusal leaves the file
// as it was. A new password whose verifier needs more than four digits is refused, since the
// login could never accept it.

#include <string>
#include <string_view>

#include "platform/ui/dialogs.h"
#include "shell/settings_files.h"

namespace go::shell {

// The prompt dialog: returns the nine positions as typed, or nine blanks for "取消".
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    virtual std::string ask(std::string_view prompt) = 0;
};

enum class PasswordChangeOutcome {
    Changed,
    Cancelled,  // blank current password: nothing shown
    WrongCurrent,
    BlankNew,
    Mismatch,
    TooLarge,   // the new verifier would not fit in four digits
    FileError,  // pswd.mem could not be read or written
};

class PasswordChange {
public:
    PasswordChange(const SettingsFiles& settings, ui::Dialogs& dialogs, PasswordPrompt& prompt)
        : m_settings(settings), m_dialogs(dialogs), m_prompt(prompt) {}

    PasswordChangeOutcome run();

private:
    PasswordChangeOutcome refuse(PasswordChangeOutcome outcome, std::string text, bool bell);

    const SettingsFiles& m_settings;
    ui::Dialogs& m_dialogs;
    PasswordPrompt& m_prompt;
};

}  // namespace go::shell
