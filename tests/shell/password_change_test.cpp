/*
 * Drives PasswordChange through its branches with scripted password entries and scripted dialogs.
 * A stored password is put in a bare data directory, run() asks for the current password, the new
 * one and its confirmation, and the test then compares the outcome, the prompts, the bells, the
 * box and the stored value. That value is the verifier in four digits followed by a second number,
 * which a change must carry over unaltered.
 */
#include "shell/password_change.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/data_directory.h"

namespace go::shell {
namespace {

using testing_support::BareDataDirectory;

// Hands out the given entries one by one and keeps each prompt text, so both the number and the
// order of the questions can be checked.
class ScriptedPrompt final : public PasswordPrompt {
public:
    explicit ScriptedPrompt(std::deque<std::string> entries) : m_entries(std::move(entries)) {}
    std::string ask(std::string_view prompt) override {
        prompts.emplace_back(prompt);
        // Nine blanks are what an empty box delivers. A question too many is thus answered instead
        // of reading from an empty deque, and the prompt count still shows it.
        if (m_entries.empty()) return std::string(9, ' ');
        std::string e = m_entries.front();
        m_entries.pop_front();
        return e;
    }
    std::vector<std::string> prompts;

private:
    std::deque<std::string> m_entries;
};

// Pads to the nine positions of the box, counted in bytes. The argument must not be longer than
// nine, because the unsigned subtraction would wrap around to a huge count.
std::string nine(const std::string& s) {
    return s + std::string(9 - s.size(), ' ');
}

struct ChangeCase {
    const char* name;
    std::vector<std::string> entries;
    PasswordChangeOutcome outcome;
    int bells;
    std::string message;  // empty: no box
    std::string caption;
    // How many questions are asked before the run ends; a wrong current password stops it after
    // one.
    size_t prompts;
    bool changes;
};

// Eight bytes in Big5, so it fits the nine positions, but its verifier has five digits where the
// stored form has room for four. It must stay above the case table, which copies it during
// initialisation.
const std::string kBig5Heavy = text::encodeFromUtf8("麤麤麤麤");  // verifier 10176

// A blank entry means different things by position: at the first prompt it cancels without a box,
// at the second or third it is an invalid new password. Blanks also count in the comparison, so "
// NEW1" and "NEW1" do not match.
const ChangeCase kChangeCases[] = {
    {"success",
     {nine("OLD"), nine("NEW1"), nine("NEW1")},
     PasswordChangeOutcome::Changed,
     0,
     "＊ ＊ 密碼變更完成！ ＊ ＊",
     "完成",
     3,
     true},
    {"cancel first", {nine("")}, PasswordChangeOutcome::Cancelled, 0, "", "", 1, false},
    {"wrong current",
     {nine("OLX")},
     PasswordChangeOutcome::WrongCurrent,
     2,
     "＊ ＊ 密碼輸入錯誤！＊ ＊",
     "錯誤",
     1,
     false},
    {"blank new",
     {nine("OLD"), nine("")},
     PasswordChangeOutcome::BlankNew,
     0,
     "＊ ＊ 密碼變更無效！ ＊ ＊",
     "錯誤",
     2,
     false},
    {"blank confirmation",
     {nine("OLD"), nine("NEW1"), nine("")},
     PasswordChangeOutcome::BlankNew,
     0,
     "＊ ＊ 密碼變更無效！ ＊ ＊",
     "錯誤",
     3,
     false},
    {"mismatch",
     {nine("OLD"), nine("NEW1"), nine("NEW2")},
     PasswordChangeOutcome::Mismatch,
     2,
     "＊ ＊ 密碼確認錯誤，變更無效！ ＊ ＊",
     "錯誤",
     3,
     false},
    {"leading blank once is a mismatch",
     {nine("OLD"), nine(" NEW1"), nine("NEW1")},
     PasswordChangeOutcome::Mismatch,
     2,
     "＊ ＊ 密碼確認錯誤，變更無效！ ＊ ＊",
     "錯誤",
     3,
     false},
    {"verifier too large",
     {nine("OLD"), nine(kBig5Heavy), nine(kBig5Heavy)},
     PasswordChangeOutcome::TooLarge,
     0,
     "＊ ＊ 此新密碼無法使用，變更無效！ ＊ ＊",
     "錯誤",
     3,
     false},
};

class ChangeCases : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeCases, EveryBranch) {
    const ChangeCase& c = GetParam();
    BareDataDirectory dir;
    dir.writePassword("OLD", "0042");
    // Taken before the run, so that the branches that refuse can be shown to leave the stored
    // value exactly as it was.
    const std::string before = dir.storedPswd();
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    ScriptedPrompt prompt({c.entries.begin(), c.entries.end()});
    EXPECT_EQ(PasswordChange(settings, dialogs, prompt).run(), c.outcome);
    EXPECT_EQ(prompt.prompts.size(), c.prompts);
    EXPECT_EQ(dialogs.bellCount(), c.bells);
    // The caption decides whether a box is expected at all; only the cancelled case has none.
    if (c.caption.empty()) {
        EXPECT_TRUE(dialogs.messages().empty());
    } else {
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const ui::Message m = dialogs.messages()[0];
        if (!c.message.empty()) {
            // Compares only the beginning, so the box may go on with further lines.
            EXPECT_EQ(m.text.substr(0, c.message.size()), c.message);  // its first line
        }
        EXPECT_EQ(m.caption, c.caption);
        EXPECT_EQ(m.icon,
                  c.outcome == PasswordChangeOutcome::Changed ? ui::Icon::None : ui::Icon::Stop);
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
    }
    if (c.changes) {
        // The verifier is that of the new password, while "0042" is the number written with the
        // old one.
        EXPECT_EQ(dir.storedPswd(),
                  data::formatStoredPassword(data::passwordVerifier("NEW1"), "0042"));
    } else {
        EXPECT_EQ(dir.storedPswd(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(PasswordChange, ChangeCases, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += *p == ' ' ? '_' : *p;
                             return n;
                         });

TEST(PasswordChange, PromptsInOrderAndCarriesTheSecondNumber) {
    BareDataDirectory dir;
    dir.writePassword("OLD", "0007");
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    ScriptedPrompt prompt({nine("OLD"), nine("ABC"), nine("ABC")});
    ASSERT_EQ(PasswordChange(settings, dialogs, prompt).run(), PasswordChangeOutcome::Changed);
    EXPECT_EQ(prompt.prompts,
              (std::vector<std::string>{"請輸入密碼", "請輸入新密碼", "請再輸入一次新密碼確認"}));
    // The stored text is two four-character parts, so the carried number starts at position 4.
    EXPECT_EQ(dir.storedPswd().substr(4), "0007");
    // Compared as numbers, because the stored part has leading zeros when the verifier is below
    // 1000.
    EXPECT_EQ(std::stoi(dir.storedPswd().substr(0, 4)), data::passwordVerifier("ABC"));
}

}  // namespace
}  // namespace go::shell
