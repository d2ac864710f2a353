/*
 * Checks dialogs that are answered from a script instead of by a user. Answers, picks and
 * passwords are queued before the call that uses them, and the calls are recorded in order for the
 * test to inspect. Without a script a message box gives its default button, while file and
 * password prompts report Cancelled.
 */
#include "platform/ui/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace go::ui {
namespace {

using Kind = ScriptedDialogs::Kind;

TEST(ScriptedDialogs, UnscriptedBoxGetsItsDefaultButton) {
    ScriptedDialogs d;
    EXPECT_EQ(d.message({"q", "c", Icon::Question, Buttons::YesNo, Answer::No}), Answer::No);
    // A default that the box does not have falls back to its first button.
    EXPECT_EQ(d.message({"q", "c", Icon::Question, Buttons::YesNo, Answer::Ok}), Answer::Yes);
    EXPECT_EQ(d.message({"i", "c", Icon::None, Buttons::Ok, Answer::Ok}), Answer::Ok);
}

// The box's default is Yes, so the No comes from the script. openFile uses up the only pick, which
// leaves saveFile none and makes it Cancelled. Event 2 is the file prompt, after the bell and the
// message.
TEST(ScriptedDialogs, RecordsEverythingInOrderAndUsesScripts) {
    ScriptedDialogs d;
    d.answerNext(Answer::No);
    d.pickNext("/tmp/a.jpg");
    d.bell();
    EXPECT_FALSE(d.askYesNo("離開?", "請注意", Icon::Exclamation));
    auto picked = d.openFile({"圖檔名稱", {{"jpg", {"jpg"}}}, "", ""});
    ASSERT_TRUE(picked.isOk());
    EXPECT_EQ(*picked, "/tmp/a.jpg");
    auto none = d.saveFile({"存檔", {}, "", "x.txt"});
    EXPECT_EQ(none.status().code(), StatusCode::Cancelled);

    EXPECT_EQ(d.kinds(),
              (std::vector<Kind>{Kind::Bell, Kind::Message, Kind::OpenFile, Kind::SaveFile}));
    EXPECT_EQ(d.bellCount(), 1);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0],
              (Message{"離開?", "請注意", Icon::Exclamation, Buttons::YesNo, Answer::Yes}));
    EXPECT_EQ(d.events()[2].request.prompt, "圖檔名稱");
    EXPECT_EQ(d.unusedAnswers(), 0u);
    EXPECT_EQ(d.unusedPicks(), 0u);
}

// The first prompt comes before passwordNext, so it is cancelled; both prompts are still recorded,
// told apart by Cancel and Ok.
TEST(ScriptedDialogs, PasswordPromptsAreRecordedAndCancelledUnlessScripted) {
    ScriptedDialogs d;
    EXPECT_EQ(d.askPassword("密碼").status().code(), StatusCode::Cancelled);
    d.passwordNext("s3cret");
    Result<std::string> given = d.askPassword("再一次");
    ASSERT_TRUE(given.isOk());
    EXPECT_EQ(*given, "s3cret");
    EXPECT_EQ(d.kinds(), (std::vector<Kind>{Kind::Password, Kind::Password}));
    EXPECT_EQ(d.events()[0].request.prompt, "密碼");
    EXPECT_EQ(d.events()[0].answer, Answer::Cancel);
    EXPECT_EQ(d.events()[1].answer, Answer::Ok);
}

}  // namespace
}  // namespace go::ui
