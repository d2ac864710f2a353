/*
 * Checks what LoginController makes of one password attempt. A password is written to a bare data
 * directory, the typed positions go to confirm(), and the outcome is compared with the bells and
 * boxes the scripted dialogs recorded. A wrong password and a missing password file both end
 * refused, while a blank entry ends without a sound or a box.
 */
#include "shell/login.h"

#include <gtest/gtest.h>

#include "platform/ui/scripted_dialogs.h"
#include "tests/support/data_directory.h"

namespace go::shell {
namespace {

using testing_support::BareDataDirectory;

using Kind = ui::ScriptedDialogs::Kind;

struct LoginCase {
    const char* name;
    const char* typed;  // the nine positions as the box delivers them
    LoginOutcome outcome;
    int bells;
    const char* message;  // empty: no box
};

// Each typed value fills all nine positions. Blanks around the password are dropped, so "  ABC12
// " passes, but the blank inside "AB C12   " stays and makes it a different password.
const LoginCase kLoginCases[] = {
    {"right", "ABC12    ", LoginOutcome::Passed, 0, ""},
    {"surrounding blanks do not count", "  ABC12  ", LoginOutcome::Passed, 0, ""},
    {"inner blank counts", "AB C12   ", LoginOutcome::EndRefused, 2, "＊ ＊ 密碼錯誤！ ＊ ＊"},
    {"wrong", "ABC13    ", LoginOutcome::EndRefused, 2, "＊ ＊ 密碼錯誤！ ＊ ＊"},
    {"blank", "         ", LoginOutcome::EndSilently, 0, ""},
};

class LoginCases : public ::testing::TestWithParam<LoginCase> {};

TEST_P(LoginCases, OneAttempt) {
    const LoginCase& c = GetParam();
    BareDataDirectory dir;
    dir.writePassword("ABC12");
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(LoginController(settings, dialogs).confirm(c.typed), c.outcome);
    EXPECT_EQ(dialogs.bellCount(), c.bells);
    if (*c.message) {
        // The order counts: both bells sound before the box opens.
        EXPECT_EQ(dialogs.kinds(), (std::vector<Kind>{Kind::Bell, Kind::Bell, Kind::Message}));
        EXPECT_EQ(dialogs.messages().back(), (ui::Message{c.message, "錯誤", ui::Icon::Stop,
                                                          ui::Buttons::Ok, ui::Answer::Ok}));
    } else {
        // Stricter than checking for no message, since a bell or a picker would also be an event.
        EXPECT_TRUE(dialogs.events().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Login, LoginCases, ::testing::ValuesIn(kLoginCases), [](const auto& info) {
    // Test names in gtest may not contain blanks, so "inner blank counts" becomes
    // inner_blank_counts.
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += *p == ' ' ? '_' : *p;
    return n;
});

// No password is written here. With nothing to compare against, the attempt must end refused with
// a Stop box instead of letting the user in.
TEST(Login, MissingPasswordFileIsReportedNotAccepted) {
    BareDataDirectory dir;
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(LoginController(settings, dialogs).confirm("ABC      "), LoginOutcome::EndRefused);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
}

}  // namespace
}  // namespace go::shell
