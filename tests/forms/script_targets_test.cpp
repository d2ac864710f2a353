// How a run script's names and texts land on a screen: typing through masks, captions without
// their blanks, the nth of shared captions, rows by their first column; and the run's dialogs.
#include "forms/script_targets.h"

#include <gtest/gtest.h>

#include <sstream>

#include "forms/run_dialogs.h"
#include "platform/text/cp950.h"

namespace go::forms {
namespace {

// One row of the typing table: the field, the text typed and the content expected afterwards. The
// HeadlessField initialisers give name, caption, mask and the multi-line flag in that order; an
// empty mask goes with the multi-line memo.
struct TypedCase {
    const char* name;
    HeadlessField field;
    const char* typed;   // UTF-8
    const char* stored;  // UTF-8 of the Big5 the field holds
};

// A Chinese character takes two bytes in Big5, so XXXX holds two of them: 王 is followed by two
// blanks, and 王小明 loses its third character. With 9999 the refused letter takes no place, so 12a3
// closes up to 123 and a blank. Under !99/99/99 the typed slash ends a short month, which turns 1
// into 01, while the last part stays as typed and is padded.
const TypedCase kTyped[] = {
    {"free text is padded to its bytes", {"name", "", "XXXX", false}, "王", "王  "},
    {"free text stops at its byte limit", {"name", "", "XXXX", false}, "王小明", "王小"},
    {"a template keeps its literals", {"htel", "", "(##)####", false}, "(02)1234", "(02)1234"},
    {"a template refuses what its mask refuses", {"indx", "", "9999", false}, "12a3", "123 "},
    {"a one line field drops line breaks", {"name", "", "XXXXXX", false}, "ab\ncd\t", "abcd  "},
    {"upper case where the mask says so", {"id", "", "A!99", false}, "ab12", "aB12"},
    {"a date in the two digit form", {"inday", "", "99/99/99", false}, "99/12/31", "99/12/31"},
    {"a date typed with slashes", {"inday", "", "!99/99/99", false}, "115/1/5", "115/01/5 "},
    {"a memo keeps its lines as CR LF", {"mem1", "", "", true}, "一\n二", "一\r\n二"},
};

class TypingCases : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypingCases, IsWhatSelectingAllAndTypingLeaves) {
    const TypedContent typed = typedContent(GetParam().field, GetParam().typed);
    // The field holds Big5, so it is decoded before it is compared with the UTF-8 of the table.
    EXPECT_EQ(text::decodeToUtf8(typed.stored), GetParam().stored);
    // Characters dropped by a mask or cut at the byte limit are not reported here; the list is for
    // characters that Big5 cannot hold.
    EXPECT_TRUE(typed.refused.empty());
}

// GoogleTest accepts only ASCII letters, digits and underscores in a parameter name, so blanks
// become underscores. Row names must keep to letters, digits and blanks, and must differ from each
// other.
INSTANTIATE_TEST_SUITE_P(Script, TypingCases, ::testing::ValuesIn(kTyped), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += *p == ' ' ? '_' : *p;
    return n;
});

TEST(ScriptTargets, ACharacterWithoutABig5CodeIsRefusedAndTheRestTyped) {
    // Both kinds of field are tried, since the one-line field goes through a mask and the memo
    // does not.
    for (bool multiLine : {false, true}) {
        const TypedContent typed =
            typedContent({"name", "", multiLine ? "" : "XXXXXX", multiLine}, "王堃明");
        // 王明 is four bytes, so the six-byte mask adds two blanks; the memo is not padded.
        EXPECT_EQ(text::decodeToUtf8(typed.stored), multiLine ? "王明" : "王明  ");
        EXPECT_EQ(typed.refused, std::vector<char32_t>{U'堃'});
    }
}

TEST(ScriptTargets, FieldsByNameOrByTheCaptionWithoutBlanks) {
    // The first caption holds two full-width blanks and the second an ASCII one; both kinds are
    // ignored in a match.
    const std::vector<HeadlessField> fields = {{"name", "姓　　名", "", false, true, true},
                                               {"", "年 度", "999", false, true, true}};
    // Names match without regard to case.
    EXPECT_EQ(findField(fields, "NAME")->name, "name");
    EXPECT_EQ(findField(fields, "姓名")->name, "name");
    // A field without a name is known by its caption, with the blanks taken out.
    EXPECT_EQ(fieldKey(*findField(fields, "年度")), "年度");
    EXPECT_FALSE(findField(fields, "nick"));
}

TEST(ScriptTargets, TheNthOfControlsThatShareACaption) {
    std::vector<HeadlessControl> controls(3);
    controls[0].caption = "日期";
    controls[1].caption = "確　定";
    controls[2].caption = "日 期";
    // The count starts at 1 but the result is an index from 0. The second 日期 is therefore index 2,
    // as the control between them has another caption and is not counted.
    EXPECT_EQ(findControl(controls, "日期", 1), 0u);
    EXPECT_EQ(findControl(controls, "日期", 2), 2u);
    EXPECT_EQ(findControl(controls, "確定", 1), 1u);
    EXPECT_FALSE(findControl(controls, "日期", 3));
}

TEST(ScriptTargets, ThePickListShownComesBeforeTheLayoutsLists) {
    const std::vector<HeadlessList> lists = {
        {"fee", "繳費狀況", {" 115", " 114"}, false, true, true},
        {"bsep", "", {"01  藥局"}, true, false, true},
        {"sentence", "", {"台北市  ", "新北市"}, true, true, true}};
    // An empty name asks for the pick list being shown. It is found although it stands last and
    // bsep also has an empty caption.
    EXPECT_EQ(findList(lists, "")->name, "sentence");
    EXPECT_EQ(findList(lists, "繳費狀況")->name, "fee");
    // Blanks before the value do not count, so " 114" matches 114 in row 1.
    EXPECT_EQ(rowWithFirstColumn(*findList(lists, "fee"), "114"), 1u);
    // The first column ends at the blanks, so the text after 01 plays no part.
    EXPECT_EQ(rowWithFirstColumn(*findList(lists, "bsep"), "01"), 0u);
    // The whole column must match: 台 is only the beginning of 台北市.
    EXPECT_FALSE(rowWithFirstColumn(*findList(lists, "sentence"), "台"));
}

TEST(RunDialogs, AQuestionTakesTheQueuedAnswersInOrderAndFailsWithoutOne) {
    std::ostringstream printed;
    RunOutput out(printed);
    RunDialogs dialogs(out, std::nullopt);
    const ui::Message question{"刪除?", "刪除紀錄", ui::Icon::Question, ui::Buttons::YesNo,
                               ui::Answer::Yes};
    dialogs.queueAnswer(ui::Answer::No);
    dialogs.queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(dialogs.message(question), ui::Answer::No);
    // A question that found its answer leaves no failure behind.
    EXPECT_FALSE(dialogs.takeFailure());
    EXPECT_EQ(dialogs.message(question), ui::Answer::Yes);
    // An OK box is acknowledged without taking an answer.
    dialogs.queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(dialogs.message({"好", "注意", ui::Icon::None, ui::Buttons::Ok, ui::Answer::Ok}),
              ui::Answer::Ok);
    // Asking for the unused answers does not use them up: the same Yes still answers the next
    // question.
    EXPECT_EQ(dialogs.unusedAnswers(), std::vector<std::string>{"yes"});
    EXPECT_EQ(dialogs.message(question), ui::Answer::Yes);
    // None left: the box is closed as No, whatever its default, and the run is to stop.
    EXPECT_EQ(dialogs.message(question), ui::Answer::No);
    // The failure quotes the text of the box, so the script's writer can tell which question
    // lacked an answer.
    EXPECT_EQ(dialogs.takeFailure(), "a question with no answer queued: 刪除?");
    EXPECT_NE(printed.str().find("\"answer\":\"no\""), std::string::npos);
}

TEST(RunDialogs, APasswordPromptIsAnsweredOnlyFromWhatWasGiven) {
    std::ostringstream printed;
    RunOutput out(printed);
    RunDialogs given(out, std::string("s3cret"));
    EXPECT_EQ(*given.askPassword("郵件密碼"), "s3cret");
    EXPECT_FALSE(given.takeFailure());
    RunDialogs missing(out, std::nullopt);
    // Without a password the prompt returns an error and also records a failure, which is how the
    // run learns of it.
    EXPECT_FALSE(missing.askPassword("郵件密碼").isOk());
    EXPECT_EQ(missing.takeFailure(),
              "a password prompt with no GUILDOFFICE_MAIL_PASSWORD set: 郵件密碼");
    // Both objects print to the same stream, so this one search covers both prompts.
    EXPECT_EQ(printed.str().find("s3cret"), std::string::npos);
}

TEST(RunDialogs, AFileDialogTakesTheChosenPathAndAnEmptyOneCancels) {
    std::ostringstream printed;
    RunOutput out(printed);
    RunDialogs dialogs(out, std::nullopt);
    dialogs.queuePath("/tmp/a.jpg");
    // An empty path is a queued answer meaning cancel, which differs from having nothing queued.
    dialogs.queuePath("");
    EXPECT_EQ(*dialogs.openFile({"圖檔名稱", {}, "", ""}), "/tmp/a.jpg");
    // Open and folder dialogs draw from one queue, so this call gets the second entry.
    EXPECT_EQ(dialogs.pickFolder({"備份目錄", {}, "", ""}).status().code(), StatusCode::Cancelled);
    EXPECT_FALSE(dialogs.takeFailure());
    // The queue is now empty: the dialog fails and, unlike the cancel above, leaves a failure to
    // be taken.
    EXPECT_FALSE(dialogs.saveFile({"存檔", {}, "", ""}).isOk());
    EXPECT_TRUE(dialogs.takeFailure());
}

TEST(RunDialogs, PrintFilesAreTakenInTheOrderQueuedAndTheRestReported) {
    std::ostringstream printed;
    RunOutput out(printed);
    RunDialogs dialogs(out, std::nullopt);
    dialogs.queuePrintFile("a.pdf");
    dialogs.queuePrintFile("b.pdf");
    EXPECT_EQ(dialogs.takePrintFile(), "a.pdf");
    // Listing the rest leaves it queued, so b.pdf can still be taken below.
    EXPECT_EQ(std::vector<std::string>(dialogs.unusedPrintFiles().begin(),
                                       dialogs.unusedPrintFiles().end()),
              std::vector<std::string>{"b.pdf"});
    EXPECT_EQ(dialogs.takePrintFile(), "b.pdf");
    EXPECT_FALSE(dialogs.takePrintFile());
}

}  // namespace
}  // namespace go::forms
