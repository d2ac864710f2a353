// The roll-over screen on the subject screen's table: its opening years, both questions, the
// three-byte years, a repeated roll-over, a year without subjects, and the 99-subject limit.
#include "outlay/roll_over_screen.h"

#include <gtest/gtest.h>

#include "tests/outlay/subject_fixture.h"

using namespace go;
using go::outlay::RollOverScreen;
using go::outlay::testing::SubjectTest;

namespace {

// Adds a clock that the test sets, because the years a roll-over opens with follow from today's
// date.
class RollOverTest : public SubjectTest {
protected:
    // Call open() first: the roll-over works on the subjects held by the open subject screen. The
    // clock is set before the screen is built, so its opening years come from `today`.
    RollOverScreen rollOver(data::CalendarDate today) {
        clock.set(today);
        return RollOverScreen(screen().subjects(), dialogs, clock);
    }
    data::FixedClock clock{{2024, 5, 1}};
};

}  // namespace

TEST_F(RollOverTest, CopiesTheNamesWithBudgetZeroAndASecondRollOverAddsThemAgain) {
    fill({{"文具費", "112", 1, 5000}, {"郵電費", "112", 2, 800}});
    open();
    RollOverScreen r = rollOver({2024, 5, 1});
    EXPECT_EQ(r.from(), "112");
    EXPECT_EQ(r.to(), "113");
    // Queued before start(), which asks its question and runs to the end within the one call.
    dialogs.answerNext(ui::Answer::Yes);
    r.start();
    EXPECT_TRUE(r.closed());
    EXPECT_TRUE(r.wrote());
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"您確定要做 [ 會計科目 ] 年度轉檔 ?", "轉檔完成!"}));
    EXPECT_EQ(dialogs.messages()[0].caption, "年度轉檔");
    EXPECT_EQ(dialogs.messages()[0].defaultButton, ui::Answer::No);
    screen().rollOverClosed();
    EXPECT_EQ(screen().years(), (std::vector<std::string>{"112", "113"}));

    dialogs.clear();
    RollOverScreen again = rollOver({2024, 5, 1});
    dialogs.answerNext(ui::Answer::Yes);
    // The second Yes is for the extra question asked when 113 already has subjects.
    dialogs.answerNext(ui::Answer::Yes);
    again.start();
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[1].text,
              "113年度已有會計科目，您確定仍要做 [ 會計科目 ] 年度轉檔 ?");
    // The second run copies the rows of 112 again and leaves those of the first in place, so 113
    // holds each name and order number twice.
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"文具費/112/1/5000", "郵電費/112/2/800", "文具費/113/1/0",
                                        "郵電費/113/2/0", "文具費/113/1/0", "郵電費/113/2/0"}));
    EXPECT_TRUE(engine.tableExists(data.path(), "subject_tmp"));
}

TEST_F(RollOverTest, RollsYear99OverIntoYear100) {
    fill({{"文具費", " 99", 1, 5000}});
    open();
    // 2011 is year 100 of the ROC calendar (2011 - 1911), so the year to copy is 99. from() gives
    // it without the leading blank that the table stores.
    RollOverScreen r = rollOver({2011, 1, 3});
    EXPECT_EQ(r.from(), "99");
    EXPECT_EQ(r.to(), "100");
    dialogs.answerNext(ui::Answer::Yes);
    r.start();
    EXPECT_EQ(rows(), (std::vector<std::string>{"文具費/ 99/1/5000", "文具費/100/1/0"}));
}

TEST_F(RollOverTest, AYearWithoutSubjectsChangesNoByteAndKeepsTheScreenOpen) {
    fill({{"文具費", "112", 1, 5000}});
    const std::string before = dbfBytes();
    open();
    RollOverScreen r = rollOver({2024, 5, 1});
    r.editFrom("111");
    dialogs.answerNext(ui::Answer::Yes);
    r.start();
    EXPECT_EQ(texts(), (std::vector<std::string>{"您確定要做 [ 會計科目 ] 年度轉檔 ?",
                                                 "查無 [ 111 ] 年度轉檔資料!"}));
    EXPECT_FALSE(r.closed());
    EXPECT_FALSE(r.wrote());
    EXPECT_EQ(dbfBytes(), before);
}

TEST_F(RollOverTest, NoToEitherQuestionOrCancelWritesNothing) {
    fill({{"文具費", "112", 1, 5000}, {"文具費", "113", 1, 0}});
    const std::string before = dbfBytes();
    open();
    // The first pass says No to the first question. The second says Yes, then No to the question
    // about 113 already having subjects, which is why the table is given a 113 row.
    for (int answeredYes = 0; answeredYes < 2; ++answeredYes) {
        RollOverScreen r = rollOver({2024, 5, 1});
        for (int i = 0; i < answeredYes; ++i) dialogs.answerNext(ui::Answer::Yes);
        dialogs.answerNext(ui::Answer::No);
        r.start();
        EXPECT_FALSE(r.closed());
        EXPECT_EQ(dbfBytes(), before);
    }
    RollOverScreen r = rollOver({2024, 5, 1});
    r.cancel();
    EXPECT_TRUE(r.closed());
    // A start() after cancel() must leave the file alone too.
    r.start();
    EXPECT_EQ(dbfBytes(), before);
}

TEST_F(RollOverTest, RefusesToGiveAYearMoreThan99Subjects) {
    std::vector<outlay::testing::Subject> rowsToFill;
    // 60 + 40 = 100, one more than a year may hold. The refusal is the third message, after both
    // questions were answered Yes.
    for (int i = 1; i <= 60; ++i) rowsToFill.push_back({"舊", "112", i, 0});
    for (int i = 1; i <= 40; ++i) rowsToFill.push_back({"新", "113", i, 0});
    fill(rowsToFill);
    const std::string before = dbfBytes();
    open();
    RollOverScreen r = rollOver({2024, 5, 1});
    dialogs.answerNext(ui::Answer::Yes);
    dialogs.answerNext(ui::Answer::Yes);
    r.start();
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[2].text, "113 年度的會計科目將超過 99 個,無法轉檔");
    EXPECT_EQ(dbfBytes(), before);
}
