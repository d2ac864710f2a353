// The outlay search and browse over the entry screen's table: every row for empty fields, parts of
// a subject or summary on whole characters, one exact date, the no-rows question, one row handed
// to the entry screen, several to the browse screen, and the browse screen's end.
#include "outlay/outlay_search.h"

#include <gtest/gtest.h>

#include "outlay/outlay_browse.h"
#include "tests/outlay/outlay_fixture.h"

using namespace go;
using go::outlay::OutlaySearch;
using go::outlay::SearchOutcome;
using go::outlay::testing::big5;
using go::outlay::testing::OutlayTest;

namespace {

// Starts each test with four payments, records 1 to 4 in the order listed, and the entry screen
// already open on them. Tests make searches with search() and read the browse through found().
class SearchTest : public OutlayTest {
protected:
    void SetUp() override {
        // The base check comes first, because the rows can be written only if the data directory
        // was made.
        OutlayTest::SetUp();
        // 市信 is A5AB AB48 and 垂 is ABAB: a byte match of 垂 would straddle its two characters.
        payments({{"100/02/10", "文具費", "影印紙", 100},
                  {"100/03/01", "郵電費", "郵票", 200},
                  {"100/03/01", "市信雜支", "車資", 300},
                  {"101/01/05", "文具費", "原子筆", 400}});
        open();
    }
    // Each call gives a new search on the entry screen's own table, sharing its run and dialogs,
    // so a date typed here shows up in run.tmpdate.
    OutlaySearch search() {
        return OutlaySearch(*parts->outlay, outlay::subjectsFromTable(parts->ws, data.path()), run,
                            dialogs, clock);
    }
    // The details of the rows found, in order ("" when the search did not open the browse).
    static std::vector<std::string> found(const OutlaySearch& s) {
        std::vector<std::string> out;
        if (!s.results()) return out;
        outlay::OutlayBrowse b(*s.results());
        // Column 2 of the browse is the summary.
        for (int r = 0; r < b.rowCount(); ++r)
            out.push_back(text::decodeToUtf8(text::rtrim(b.cell(r, 2))));
        return out;
    }
};

}  // namespace

TEST_F(SearchTest, FindsRowsByPartsAndDate) {
    // "具" sits inside 文具費 and finds records 1 and 4, so a part need not be the beginning; blanks
    // around "文具" do not count. "票" occurs in 郵票 alone, and a single row leaves the list empty.
    const struct {
        const char* date;
        const char* subject;
        const char* detail;
        std::vector<std::string> details;
    } kCases[] = {
        {"   /  /  ", "", "", {"影印紙", "郵票", "車資", "原子筆"}},
        {"", "", "", {"影印紙", "郵票", "車資", "原子筆"}},
        {"   /  /  ", "具", "", {"影印紙", "原子筆"}},
        {"   /  /  ", "  文具  ", "", {"影印紙", "原子筆"}},
        {"100/03/01", "", "", {"郵票", "車資"}},
        {"   /  /  ", "", "票", {}},  // one row: handed to the entry screen, no browse
    };
    for (const auto& c : kCases) {
        OutlaySearch s = search();
        // An empty date stands for a date field left untouched, so the search keeps its own
        // starting value.
        if (*c.date != 0) s.edit("date", c.date);
        s.edit("subject", big5(c.subject));
        s.edit("detail", big5(c.detail));
        s.confirm();
        EXPECT_EQ(found(s), c.details) << c.subject << c.detail << c.date;
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SearchTest, ACharacterIsFoundOnlyAsAWholeCharacter) {
    OutlaySearch s = search();
    s.edit("subject", big5("垂"));
    // Answers are queued before confirm() asks. No closes the search, while Yes, as in the test of
    // a day without rows, keeps it open.
    dialogs.answerNext(ui::Answer::No);
    s.confirm();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(s.outcome(), SearchOutcome::Closed);
}

TEST_F(SearchTest, OneRowIsHandedToTheEntryScreen) {
    OutlaySearch s = search();
    s.edit("detail", big5("車"));
    s.confirm();
    ASSERT_EQ(s.outcome(), SearchOutcome::OneRow);
    // 車 appears only in 車資, the third record.
    EXPECT_EQ(s.foundRecno(), 3u);
    ASSERT_TRUE(screen().moveFromOutside(s.foundRecno()));
    // Moving sets the record from outside; the test then activates the screen before reading the
    // fields, as when it comes back to the front.
    screen().activated();
    EXPECT_EQ(shownText("detail"), "車資");
}

TEST_F(SearchTest, ADayWithoutRowsAsksEvenWhenTheOtherFieldsMatchElsewhere) {
    OutlaySearch s = search();
    // No payment has this day, though 郵電 matches record 2 of the day before. The conditions must
    // hold together.
    s.edit("date", "100/03/02");
    s.edit("subject", big5("郵電"));
    dialogs.answerNext(ui::Answer::Yes);
    s.confirm();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const ui::Message m = dialogs.messages()[0];
    EXPECT_EQ(m.text, "＊　查無相關資料,是否繼續?　＊");
    EXPECT_EQ(m.caption, "找不到記錄");
    EXPECT_EQ(m.icon, ui::Icon::Question);
    EXPECT_EQ(s.outcome(), SearchOutcome::Open);
    // After Yes the user starts again at the date, and no results are kept.
    EXPECT_EQ(s.focus(), "date");
    EXPECT_FALSE(s.results());
}

TEST_F(SearchTest, AValidDateSetsTmpdateAndTheSubjectPickList) {
    // Written after the entry screen was opened; the search reads its subjects from the table and
    // still finds them.
    subjects("101", {"房租", "文具費"});
    OutlaySearch s = search();
    EXPECT_EQ(s.form(), forms::DateForm::ThreeDigitYear);
    s.edit("date", "101/01/05");
    ASSERT_TRUE(s.leave("date"));
    EXPECT_EQ(s.value("date"), "101/01/05");
    EXPECT_EQ(run.tmpdate, "101");
    s.focusEntered("subject");
    EXPECT_EQ(pickEntries(s.pickList()), (std::vector<std::string>{"房租", "文具費"}));
    s.edit("subject", big5("文"));
    s.subjectTyped();
    // 文 begins the second of the two subjects, at index 1, and completion takes the highlighted
    // one.
    EXPECT_EQ(s.pickList().highlighted(), 1);
    s.completeSubject();
    EXPECT_EQ(text::decodeToUtf8(text::rtrim(s.value("subject"))), "文具費");
    // There is no month 13, so the date is refused and tmpdate stays with the last valid year.
    s.edit("date", "101/13/05");
    EXPECT_FALSE(s.leave("date"));
    EXPECT_EQ(run.tmpdate, "101");
}

TEST_F(SearchTest, BeforeTwentyElevenTheDateIsTypedWithTwoYearDigits) {
    // Set after SetUp opened the entry screen but before the search is made, which takes its date
    // form from the clock. 2010 less 1911 is 99.
    clock.set({2010, 6, 1});
    payments({{" 99/06/01", "文具費", "筆", 10}});
    OutlaySearch s = search();
    EXPECT_EQ(s.form(), forms::DateForm::TwoDigitYear);
    s.edit("date", "99/06/01");
    s.confirm();
    EXPECT_EQ(s.outcome(), SearchOutcome::OneRow);
    // The four rows of SetUp come first, so this payment is record 5. It is found although the
    // typed date lacks the blank stored before 99.
    EXPECT_EQ(s.foundRecno(), 5u);
    EXPECT_EQ(run.tmpdate, " 99");
}

TEST_F(SearchTest, ClosingTheBrowseAtOnceGoesToTheFirstLineAndAChosenLineToItsRow) {
    OutlaySearch s = search();
    s.confirm();
    ASSERT_EQ(s.outcome(), SearchOutcome::Browse);
    outlay::OutlayBrowse atOnce(*s.results());
    EXPECT_EQ(atOnce.finish(), 1u);
    // Takes the results out of the search, so it comes after the first browse has been built from
    // them.
    outlay::OutlayBrowse chosen(*s.takeResults());
    chosen.choose(3);
    EXPECT_EQ(text::rtrim(chosen.cell(3, 0)), "101/01/05");
    EXPECT_EQ(chosen.cell(3, 3), "400");
    const uint32_t recno = chosen.finish();
    EXPECT_EQ(recno, 4u);
    // Steps the entry screen to another row first, so reaching 原子筆 is due to the move that
    // follows.
    screen().next();
    ASSERT_TRUE(screen().moveFromOutside(recno));
    EXPECT_EQ(shownText("detail"), "原子筆");
}

TEST_F(SearchTest, CancelClosesWithoutSearching) {
    OutlaySearch s = search();
    s.cancel();
    EXPECT_EQ(s.outcome(), SearchOutcome::Closed);
    // Confirming a search that is already closed must neither produce results nor ask a question.
    s.confirm();
    EXPECT_FALSE(s.results());
    EXPECT_TRUE(dialogs.messages().empty());
}
