// The clean-ups of the member table on a real data directory: what each changes, the questions
// and the closing box with its count, the backup it offers first, cuts that are listed, and the
// refusal while another screen holds the table.

#include "address_tools/member_cleanups.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "address_tools/replace_screen.h"
#include "tests/address_tools/cleanup_fixture.h"
#include "tests/support/files.h"

namespace go::address_tools::test {
namespace {

// Width in bytes that the expected `addr`, `idaddr` and `baddr` values are padded to. A Chinese
// character takes two bytes in Big5, so 50 bytes hold at most 25 of them.
constexpr size_t kAddr = 50;
// Width in bytes of `grad`: eight Chinese characters fill it exactly.
constexpr size_t kGrad = 16;

class MemberCleanups : public CleanupFixture {};

// Member 0001 has the old text in `addr` and `baddr` but not in `idaddr`, so two fields change
// while the third must keep its bytes. Member 0002 guards the matching: 台 is A5 78 in Big5, and
// those two bytes also arise where 丰 ends and the letter x follows. A plain byte search would hit
// there and tear 丰 apart.
TEST_F(MemberCleanups, AddressReplacementChangesEachAddressFieldOnItsOwn) {
    addMembers({{{"indx", "0001"},
                 {"addr", "220台北縣板橋市文化路1號"},
                 {"idaddr", "400台中市中區三民路2號"},
                 {"baddr", "241台北縣三重市重新路3號"}},
                // The bytes of 台北縣 across 丰 and x北縣: no 台北縣 stands there.
                {{"indx", "0002"}, {"addr", "丰x北縣"}, {"idaddr", "丰x北縣"}},
                {{"indx", "0003"}, {"addr", "100台北市中正路4號"}}});
    answerYesWithoutBackup();
    CleanupContext c = context();
    EXPECT_TRUE(replaceAddresses(c, big5("台北縣"), big5("新北市")));

    EXPECT_EQ(member("0001", "addr"), field("220新北市板橋市文化路1號", kAddr));
    EXPECT_EQ(member("0001", "idaddr"), field("400台中市中區三民路2號", kAddr));
    EXPECT_EQ(member("0001", "baddr"), field("241新北市三重市重新路3號", kAddr));
    EXPECT_EQ(member("0002", "addr"), field("丰x北縣", kAddr));
    EXPECT_EQ(member("0002", "idaddr"), field("丰x北縣", kAddr));
    EXPECT_EQ(member("0003", "addr"), field("100台北市中正路4號", kAddr));

    // Three boxes in a fixed order: the question, the backup offer, the closing count.
    const std::vector<ui::Message> boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "您確定要更新地址資料?");
    EXPECT_EQ(boxes[0].caption, "更新");
    EXPECT_EQ(boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(boxes[0].defaultButton, ui::Answer::No);
    EXPECT_TRUE(boxes[1].offersBackup);
    // The count is of members, not fields: 0001 had two addresses changed and still counts once.
    EXPECT_EQ(boxes[2].text, "更新完成\n共更新 1 筆資料");
}

TEST_F(MemberCleanups, AResultLongerThanTheFieldIsCutOnAWholeCharacterAndListed) {
    // 3 + 6 + 2 + 36 bytes = 47; with the twelve-byte new text 53, and a cut at 50 would fall
    // inside the seventeenth character after the digits.
    addMembers({{{"indx", "0007"}, {"addr", "220台北縣12中山路中山路中山路中山路中山路中山路"}}});
    answerYesWithoutBackup();
    CleanupContext c = context();
    ASSERT_TRUE(replaceAddresses(c, big5("台北縣"), big5("新北市板橋區")));
    // 3 + 12 + 2 bytes leave 33 of the 50, which is sixteen whole characters and one spare byte.
    // The result is 49 bytes long, and a space fills the last one.
    EXPECT_EQ(member("0007", "addr"),
              big5("220新北市板橋區12中山路中山路中山路中山路中山路中") + " ");
    // The closing box names each cut by member number and field, so that the user can find the
    // shortened address.
    EXPECT_EQ(messageTexts().back(),
              "更新完成\n共更新 1 筆資料\n其中 1 個欄位超過欄位長度，已在完整字元處截斷："
              "\n  會員編號 0007  addr");
}

// The bytes are read before the run and compared with the copies after it. A backup taken after
// the change would hold the new school name and fail here.
TEST_F(MemberCleanups, TheBackupOfferedFirstHoldsTheTableAsItWasBeforeTheChange) {
    addMembers({{{"indx", "0001"}, {"grad", "大仁技術學院"}}});
    std::map<std::string, std::string> before;
    for (const char* f : {"c03.dbf", "c03.cdx", "c03.fpt"})
        before[f] = testing_support::readFile(data.file(f));
    // One Yes for the question and one for the backup offer; the folder picked next is where the
    // backup goes.
    dialogs.answerNext(ui::Answer::Yes);
    dialogs.answerNext(ui::Answer::Yes);
    dialogs.pickNext(backups.path());
    CleanupContext c = context();
    runModifyPrg(c);

    // The subfolder is named from the fixture's fixed clock, year, month and day in two digits
    // each: 2026-12-22 gives 261222.
    const std::string folder = backups.path() + "/261222";
    for (const auto& [file, bytes] : before)
        EXPECT_EQ(testing_support::readFile(folder + "/" + file), bytes) << file;
    // Shows that the run did change the table; without this the comparison above would also pass
    // for a run that did nothing.
    EXPECT_NE(testing_support::readFile(data.file("c03.dbf")), before["c03.dbf"]);
    EXPECT_EQ(member("0001", "grad"), field("大仁科技大學", kGrad));
    EXPECT_EQ(messageTexts().back(), "更新完成\n共更新 1 筆資料");
}

// Three ways to stop, one after another on the same table. The bytes are taken once at the start
// and compared once at the end, so a write in any of the blocks fails the test.
TEST_F(MemberCleanups, NothingChangesWhenTheUserStopsOrTheTableIsHeld) {
    addMembers({{{"indx", "0001"}, {"grad", "大仁技術學院"}}});
    const std::string before = testing_support::readFile(data.file("c03.dbf"));
    CleanupContext c = context();
    {
        SCOPED_TRACE("No to the question");
        dialogs.answerNext(ui::Answer::No);
        runModifyPrg(c);
        EXPECT_EQ(dialogs.messages().size(), 1u);
    }
    {
        SCOPED_TRACE("the backup's folder cancelled");
        dialogs.clear();
        dialogs.answerNext(ui::Answer::Yes);
        dialogs.answerNext(ui::Answer::Yes);
        dialogs.cancelNextPick();
        runModifyPrg(c);
        // The question and the backup offer. Cancelling the folder ends the whole run: it does not
        // go on without a backup.
        EXPECT_EQ(dialogs.messages().size(), 2u);
    }
    {
        SCOPED_TRACE("another screen holds the table");
        dialogs.clear();
        // Opened on the same engine as the clean-up, and kept open until the block ends, so the
        // table is in use during the run.
        xbase::Workspace other(engine);
        GO_ASSERT_OK(other.use(data.path(), "c03", "member"));
        // A single answer is enough, because the refusal comes right after the question and no
        // backup is offered. The screen named in the refusal comes from the context's function.
        dialogs.answerNext(ui::Answer::Yes);
        runModifyPrg(c);
        ASSERT_EQ(dialogs.messages().size(), 2u);
        EXPECT_EQ(dialogs.messages()[1].text,
                  "會員資料檔 c03 正由「會員資料維護作業」使用中，請先關閉該畫面再執行本作業。");
    }
    EXPECT_EQ(testing_support::readFile(data.file("c03.dbf")), before);
}

// The spaces that fill the field do not count, so 台北 matches in 0001. A longer name that begins
// with it (0002) and leading spaces (0003) do not match.
TEST_F(MemberCleanups, SchoolRenameMatchesTheWholeName) {
    addMembers({{{"indx", "0001"}, {"grad", "台北"}},
                {{"indx", "0002"}, {"grad", "台北醫學院"}},
                {{"indx", "0003"}, {"grad", "  台北"}}});
    answerYesWithoutBackup();
    CleanupContext c = context();
    EXPECT_TRUE(renameSchool(c, big5("台北"), big5("國立台北護理健康大學")));
    // Twenty bytes into sixteen, on a whole character.
    EXPECT_EQ(member("0001", "grad"), field("國立台北護理健康", kGrad));
    EXPECT_EQ(member("0002", "grad"), field("台北醫學院", kGrad));
    EXPECT_EQ(member("0003", "grad"), field("  台北", kGrad));
    EXPECT_EQ(dialogs.messages()[0].text, "您確定要更新畢業學校資料?");
    EXPECT_NE(messageTexts().back().find("會員編號 0001  grad"), std::string::npos);
}

TEST_F(MemberCleanups, FixedSchoolRenamesRunInTheirOrder) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Each row is a stored name and what it must be after the whole run. 大仁藥專 has to stop at
    // 大仁技術學院, which runModifyPrg would rename further. The last two rows must stay as they are:
    // 嘉南藥理 is only the beginning of a name that is renamed.
    const Case cases[] = {
        {"嘉南藥理學院", "嘉南藥理科技大學"}, {"嘉南科技大學", "嘉南藥理科技大學"},
        {"大仁藥專", "大仁技術學院"},         {"台北醫學院", "台北醫學大學"},
        {"臺北醫學院", "台北醫學大學"},       {"台北大學", "台北醫學大學"},
        {"高雄醫學院", "高雄醫學院"},         {"嘉南藥理", "嘉南藥理"},
    };
    std::vector<MemberValues> members;
    // The index becomes the member number, 0000 onwards; the "000" prefix gives four digits only
    // for up to ten cases.
    for (size_t i = 0; i < std::size(cases); ++i)
        members.push_back({{"indx", "000" + std::to_string(i)}, {"grad", cases[i].before}});
    addMembers(members);
    answerYesWithoutBackup();
    CleanupContext c = context();
    runTranSchool(c);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(member("000" + std::to_string(i), "grad"), field(cases[i].after, kGrad))
            << cases[i].before;
    // Its question, the backup offer, and no closing box.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, "您確定要更新資料庫[ 畢業學校 ]?");
}

// A code inside the address moves to the front, cut to three digits and without the spaces around
// it: 台北市10045中正路1號 becomes 100台北市中正路1號. The review lists 0004, whose code already leads, and
// 0005, which has none.
TEST_F(MemberCleanups, PostalCodeMoveReviewsFirstAndMovesWhatTheReviewLeft) {
    addMembers({{{"indx", "0001"}, {"name", "甲"}, {"addr", "台北市10045中正路1號"}},
                {{"indx", "0002"}, {"name", "乙"}, {"addr", "台北市100中正路1號"}},
                {{"indx", "0003"}, {"name", "丙"}, {"addr", "台北市 100 中正路1號"}},
                {{"indx", "0004"}, {"name", "丁"}, {"addr", "100台北市中正路2號"}},
                {{"indx", "0005"}, {"name", "戊"}, {"addr", "台北市大安路3號"}}});
    answerYesWithoutBackup();
    // The user types the code of the second reviewed row into its address.
    dialogs.editInNextReview({{1, 2, big5("台北市10600大安路3號")}});
    CleanupContext c = context();
    runTranaddr(c);

    const auto& events = dialogs.events();
    // Searched by kind, so the test does not depend on where the review stands among the other
    // events.
    auto review = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e.kind == ui::ScriptedDialogs::Kind::Review;
    });
    ASSERT_NE(review, events.end());
    ASSERT_EQ(review->cells.size(), 2u);
    EXPECT_EQ(text::trim(review->cells[0][0]), "0004");
    EXPECT_EQ(review->cells[0][2], field("100台北市中正路2號", kAddr));
    EXPECT_EQ(text::trim(review->cells[1][0]), "0005");

    EXPECT_EQ(member("0001", "addr"), field("100台北市中正路1號", kAddr));
    EXPECT_EQ(member("0002", "addr"), field("100台北市中正路1號", kAddr));
    EXPECT_EQ(member("0003", "addr"), field("100台北市中正路1號", kAddr));
    EXPECT_EQ(member("0004", "addr"), field("100台北市中正路2號", kAddr));
    EXPECT_EQ(member("0005", "addr"), field("106台北市大安路3號", kAddr));
    EXPECT_EQ(dialogs.messages()[0].text, "您確定更新郵遞區號?");
}

TEST_F(MemberCleanups, AReviewEditLongerThanTheFieldIsRefused) {
    addMembers({{{"indx", "0001"}, {"addr", "台北市大安路3號"}}});
    answerYesWithoutBackup();
    // 51 one-byte digits, a single byte more than the field holds.
    dialogs.editInNextReview({{0, 2, std::string(51, '1')}});
    CleanupContext c = context();
    runTranaddr(c);
    EXPECT_EQ(member("0001", "addr"), field("台北市大安路3號", kAddr));
    // The refusal is the last box. The edit is dropped whole, not cut to fit as a replacement
    // result is.
    EXPECT_EQ(messageTexts().back(), "輸入的資料超過欄位長度 50 個位元組，未寫入。");
}

TEST_F(MemberCleanups, TheScreenRunsOnlyWithBothTextsAndClosesAfterTheChange) {
    addMembers({{{"indx", "0001"}, {"addr", "220台北縣板橋市文化路1號"}}});
    ReplaceScreen screen(ReplaceKind::Address, context());
    EXPECT_EQ(std::string(screen.caption()), "地址名稱替換更新(變更)作業");
    // The spaces around the old text must be trimmed: with them it would not be found in
    // 220台北縣板橋市.
    screen.editOld(big5(" 台北縣 "));
    // Spaces alone count as no text, so confirming shows no box at all.
    screen.editNew("   ");
    screen.confirm();
    EXPECT_TRUE(dialogs.messages().empty());
    screen.editNew(big5("新北市"));
    dialogs.answerNext(ui::Answer::No);
    screen.confirm();
    // After a No the screen stays open with its texts, and the next confirm asks again.
    EXPECT_FALSE(screen.closeRequested());
    answerYesWithoutBackup();
    screen.confirm();
    EXPECT_TRUE(screen.closeRequested());
    EXPECT_EQ(member("0001", "addr"), field("220新北市板橋市文化路1號", kAddr));
}

}  // namespace
}  // namespace go::address_tools::test
