// The subject screen over a real subject table: the year list and its restriction, the order
// number of a new year's first subject, the save checks, renumbering, deletion of a year's last
// subject, and packing on close, also while another holder keeps the table open.
#include "outlay/subject_screen.h"

#include <gtest/gtest.h>

#include "outlay/subject_pick_list.h"
#include "tests/outlay/subject_fixture.h"

using namespace go;
using go::forms::Button;
using go::outlay::testing::SubjectTest;

namespace {

// The screen takes and shows text in the table's encoding, so UTF-8 literals pass through here
// before edit() or a comparison. rows() converts the other way and is compared with plain
// literals.
std::string big5(const char* utf8) {
    return text::encodeFromUtf8(utf8);
}

}  // namespace

TEST_F(SubjectTest, EmptyTableStillAppendsAndTheFirstSubjectOfAYearGetsOrderZero) {
    open();
    EXPECT_TRUE(screen().years().empty());
    EXPECT_TRUE(screen().entries().empty());
    // No year is chosen, as there is none to choose; otherwise this is an index into years().
    EXPECT_EQ(screen().chosenYear(), -1);

    screen().append();
    EXPECT_EQ(screen().focus(), "year");
    EXPECT_FALSE(screen().rollOverEnabled());
    EXPECT_FALSE(screen().yearListEnabled());
    screen().edit("year", "95");
    // Leaving the field does two things: it pads the typed "95" on the left to the three bytes of
    // the year, and it offers the next order number, 0 for a year without subjects.
    screen().leave("year");
    EXPECT_EQ(screen().shown("year"), " 95");
    EXPECT_EQ(text::trim(screen().shown("sort_no")), "0");
    screen().edit("subject", big5("文具費"));
    ASSERT_EQ(screen().save(), forms::SaveOutcome::Saved);
    EXPECT_EQ(screen().years(), std::vector<std::string>{" 95"});

    screen().append();
    screen().edit("year", "95");
    screen().leave("year");
    // One above the highest number in the year, which the first save left at 0.
    EXPECT_EQ(text::trim(screen().shown("sort_no")), "1");
    screen().edit("subject", big5("郵電費"));
    ASSERT_EQ(screen().save(), forms::SaveOutcome::Saved);

    // 100 sorts after 95, whose year text has a leading blank.
    screen().append();
    screen().edit("year", "100");
    screen().leave("year");
    screen().edit("subject", big5("文具費"));
    ASSERT_EQ(screen().save(), forms::SaveOutcome::Saved);
    EXPECT_EQ(screen().years(), (std::vector<std::string>{" 95", "100"}));
    // The restriction to the chosen year stays after the save.
    EXPECT_EQ(screen().years()[static_cast<size_t>(screen().chosenYear())], " 95");
    EXPECT_EQ(screen().entries().size(), 2u);
    // No budget was typed, so that field stays blank and the text ends in a slash.
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"文具費/ 95/0/", "郵電費/ 95/1/", "文具費/100/0/"}));
}

TEST_F(SubjectTest, SaveRefusesABlankYearOrNameAndStaysInTheEdit) {
    // Each case leaves one required field empty and names the field that must get the focus back.
    const struct {
        const char* year;
        const char* name;
        const char* message;
        const char* focus;
    } kCases[] = {{"", "文具費", "年度空白,請重新輸入", "year"},
                  {"113", "", "會計科目空白,請重新輸入", "subject"}};
    open();
    for (const auto& c : kCases) {
        // Drops the message of the case before, so that the count below is for this save alone.
        dialogs.clear();
        screen().append();
        screen().edit("year", c.year);
        screen().edit("subject", big5(c.name));
        EXPECT_EQ(screen().save(), forms::SaveOutcome::Refused);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(dialogs.messages()[0].caption, "注意");
        EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
        EXPECT_EQ(screen().focus(), c.focus);
        EXPECT_EQ(screen().mode(), forms::Mode::Edit);
        // The refused save left the screen in the edit; it has to end before the next case can
        // append.
        screen().cancel();
    }
    EXPECT_TRUE(rows().empty());
}

TEST_F(SubjectTest, OpensOnTheHighestYearAndChoosingAYearRestrictsTheList) {
    fill({{"文具費", "113", 1, 5000}, {"郵電費", " 99", 1, 800}, {"雜支", "113", 2, 100}});
    open();
    // The leading blank sorts below any digit, which puts year 99 before 113. The highest year is
    // thus the last one, index 1.
    ASSERT_EQ(screen().years(), (std::vector<std::string>{" 99", "113"}));
    EXPECT_EQ(screen().chosenYear(), 1);
    ASSERT_EQ(screen().entries().size(), 2u);
    // The shown name may be padded to the field's width; three characters of two bytes each make
    // the 6 bytes compared.
    EXPECT_EQ(screen().shown("subject").substr(0, 6), big5("文具費"));
    screen().chooseYear(0);
    ASSERT_EQ(screen().entries().size(), 1u);
    EXPECT_EQ(screen().shown("year"), " 99");
    EXPECT_TRUE(screen().enabled(Button::Modify));
    EXPECT_TRUE(screen().enabled(Button::Delete));
}

TEST_F(SubjectTest, NamePickListHoldsEveryNameOnceAscendingAndPickingMovesToTheBudget) {
    // One name stands in both years, so three rows give two names: the list spans the years and
    // drops repeats.
    fill({{"郵電費", "112", 1, 0}, {"文具費", "113", 1, 0}, {"郵電費", "113", 2, 0}});
    open();
    screen().append();
    screen().focusEntered("subject");
    ASSERT_TRUE(screen().namesShown());
    ASSERT_EQ(screen().names().size(), 2u);
    EXPECT_LT(screen().names()[0], screen().names()[1]);
    screen().pickName(1);
    EXPECT_FALSE(screen().namesShown());
    EXPECT_EQ(screen().focus(), "budget");
    EXPECT_EQ(text::rtrim(screen().shown("subject")), text::rtrim(screen().names()[1]));
    // Entering a field other than the name does not bring the list up.
    screen().focusEntered("year");
    EXPECT_FALSE(screen().namesShown());
}

TEST_F(SubjectTest, RenumberingGivesOneToFourInNumberOrderAndLeavesOtherYearsAlone) {
    // Year 113 has the numbers 9, 5, 3, 5. In number order that is 丙 (3), 乙 (5), 丁 (5), 甲 (9),
    // which become 1 to 4. The two fives keep their stored order, and each budget moves with its
    // name.
    fill({{"房租", "112", 1, 1},
          {"甲", "113", 9, 10},
          {"乙", "113", 5, 20},
          {"水電", "112", 2, 2},
          {"丙", "113", 3, 30},
          {"丁", "113", 5, 40}});
    const std::string before = dbfBytes();
    open();
    const uint64_t commits = screen().subjects().handle.table().changeCount();
    dialogs.answerNext(ui::Answer::Yes);
    screen().renumber();
    // Appending the new rows is one commit, marking the old ones deleted another.
    EXPECT_EQ(screen().subjects().handle.table().changeCount(), commits + 2);
    ASSERT_EQ(texts(), (std::vector<std::string>{"您確定要做 113 年度[ 排序 ] ?", "排序完成!"}));
    EXPECT_EQ(dialogs.messages()[0].defaultButton, ui::Answer::No);
    // The renumbered rows were appended behind the old ones, so both rows of 112 now come first,
    // although one of them was stored between rows of 113.
    EXPECT_EQ(rows(), (std::vector<std::string>{"房租/112/1/1", "水電/112/2/2", "丙/113/1/30",
                                                "乙/113/2/20", "丁/113/3/40", "甲/113/4/10"}));
    // The other year's records are byte for byte what they were.
    const std::string after = dbfBytes();
    // A DBF header holds its own length in bytes 8 and 9 and the record length in bytes 10 and 11,
    // low byte first. The casts keep a byte above 127 from turning negative.
    const size_t header =
        static_cast<unsigned char>(before[8]) | static_cast<unsigned char>(before[9]) << 8;
    const size_t length =
        static_cast<unsigned char>(before[10]) | static_cast<unsigned char>(before[11]) << 8;
    // The rows of 112 are records 1 and 4. Record numbers start at 1, so record 4 begins at header
    // + 3 * length; this holds after the renumbering because the old rows are marked deleted and
    // not packed away.
    for (size_t recno : {1u, 4u})
        EXPECT_EQ(after.substr(header + (recno - 1) * length, length),
                  before.substr(header + (recno - 1) * length, length));
    // The list and the outlay pick list follow the new order.
    ASSERT_EQ(screen().entries().size(), 4u);
    EXPECT_EQ(text::rtrim(screen().entries()[0].text), big5("丙"));
    // subjectsFromTable() gives back a function from a year to its names, called here at once with
    // 113.
    Result<std::vector<std::string>> picks = outlay::subjectsFromTable(ws, data.path())("113");
    GO_ASSERT_OK(picks.status());
    ASSERT_EQ(picks->size(), 4u);
    EXPECT_EQ(text::rtrim((*picks)[3]), big5("甲"));
    // The scratch copy holds the renumbered rows.
    EXPECT_TRUE(engine.tableExists(data.path(), "abctmp"));
}

TEST_F(SubjectTest, RenumberingAnsweredNoOrWhileEditingWritesNothing) {
    fill({{"甲", "113", 9, 10}, {"乙", "113", 5, 20}});
    const std::string before = dbfBytes();
    open();
    dialogs.answerNext(ui::Answer::No);
    screen().renumber();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    // During an edit renumber() must not even ask, so the message count stays at the one question
    // answered No above.
    screen().append();
    EXPECT_FALSE(screen().renumberEnabled());
    screen().renumber();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    screen().cancel();
    EXPECT_EQ(dbfBytes(), before);
}

TEST_F(SubjectTest, DeletingTheLastSubjectOfAYearChoosesTheHighestYearAgain) {
    fill({{"甲", "112", 1, 0}, {"乙", "113", 1, 0}, {"丙", "113", 2, 0}});
    open();
    // Year 112 has a single subject, so deleting it takes the year out of the list.
    screen().chooseYear(0);
    ASSERT_EQ(screen().shown("year"), "112");
    dialogs.answerNext(ui::Answer::Yes);
    screen().remove();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].caption, "刪除紀錄->細項資料");
    EXPECT_EQ(screen().years(), std::vector<std::string>{"113"});
    // 113 was at index 1 and moves to 0 once 112 is gone; an index kept from before the deletion
    // would name the wrong year.
    EXPECT_EQ(screen().chosenYear(), 0);
    EXPECT_EQ(screen().entries().size(), 2u);
    EXPECT_EQ(screen().shown("year"), "113");
    EXPECT_TRUE(screen().enabled(Button::Modify));
}

TEST_F(SubjectTest, ClosingPacksTheDeletedRowsAway) {
    fill({{"甲", "113", 1, 0}, {"乙", "113", 2, 0}});
    open();
    dialogs.answerNext(ui::Answer::Yes);
    screen().remove();
    outlay::closeSubjectScreen(*parts, dialogs);
    // The one message is the question about the deletion; a pack that succeeds shows none.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    xbase::Workspace w(engine);
    Result<xbase::Handle*> h = w.use(data.path(), "subject");
    GO_ASSERT_OK(h.status());
    // recordCount() includes records marked deleted, so 1 shows that the row left the file and was
    // not just marked.
    EXPECT_EQ((*h)->table().recordCount(), 1u);
}

TEST_F(SubjectTest, PackOnCloseIsRefusedWhileAnotherHolderHasTheTableAndNothingIsLost) {
    fill({{"甲", "113", 1, 0}, {"乙", "113", 2, 0}});
    xbase::Workspace holder(engine);
    // Opened under a name of its own, by which find() fetches it below, and kept open across the
    // close to stand in the way of the pack.
    Result<xbase::Handle*> held = holder.use(data.path(), "subject", "held");
    GO_ASSERT_OK(held.status());
    open();
    dialogs.answerNext(ui::Answer::Yes);
    screen().remove();
    // Taken after the deletion, so the bytes already hold the deletion mark; what must not change
    // them is the refused pack.
    const std::string before = dbfBytes();
    outlay::closeSubjectScreen(*parts, dialogs);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, outlay::kPackRefused);
    EXPECT_EQ(dbfBytes(), before);
    // Both records are still there and the first keeps its mark: the deletion stands although its
    // space was not reclaimed.
    EXPECT_EQ(holder.find("held")->table().recordCount(), 2u);
    EXPECT_TRUE(holder.find("held")->table().deleted(1));
    EXPECT_EQ(rows(), std::vector<std::string>{"乙/113/2/0"});
}

TEST_F(SubjectTest, AYearTakesNoHundredthSubject) {
    std::vector<outlay::testing::Subject> full;
    // Fills the year to its limit with the numbers 1 to 99, so the next one would be 100.
    for (int i = 1; i <= 99; ++i) full.push_back({"科目", "113", i, 0});
    fill(full);
    open();
    screen().append();
    screen().edit("year", "113");
    screen().leave("year");
    // No order number of three digits is offered.
    EXPECT_EQ(text::trim(screen().shown("sort_no")), "");
    screen().edit("subject", big5("雜支"));
    // The append itself is allowed; the limit is enforced on saving.
    EXPECT_EQ(screen().save(), forms::SaveOutcome::Refused);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "113 年度已有 99 個會計科目,無法再增加");
    screen().cancel();
    // Another year still takes it.
    screen().append();
    screen().edit("year", "114");
    // The limit counts per year, so 114 takes its first subject while 113 is full.
    screen().edit("subject", big5("雜支"));
    EXPECT_EQ(screen().save(), forms::SaveOutcome::Saved);
}
