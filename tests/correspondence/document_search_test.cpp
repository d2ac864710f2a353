// The searches and browses of both registers through the register's search button: the number
// search in the chosen category over all years, the general search with its date rules and its
// agency text matched on whole characters, the three ways a search ends, printing and 結束瀏覽.
#include <gtest/gtest.h>

#include "correspondence/document_query.h"
#include "register_fixture.h"

using namespace go;
using namespace go::correspondence;
using go::correspondence::testing::big5;
using Fixture = go::correspondence::testing::Register;

namespace {

// Four rows are in category 1 and one is in category 2. Number 0005 occurs three times, in two
// years and in both categories, and the rows are entered out of order, so category, year and
// sorting all show in the hits.
void seedIncoming(Fixture& r) {
    r.addRow(
        {{"date", "113/02/01"}, {"no", "0005"}, {"dept", "1"}, {"name", big5("台北市衛生局")}});
    r.addRow({{"date", "114/03/01"}, {"no", "0005"}, {"dept", "1"}, {"name", big5("台民醫院")}});
    r.addRow({{"date", "114/01/10"}, {"no", "0005"}, {"dept", "2"}, {"name", big5("全聯會")}});
    r.addRow(
        {{"date", "114/01/10"}, {"no", "0001"}, {"dept", "1"}, {"name", big5("台北縣衛生局")}});
    r.addRow({{"date", "114/02/20"}, {"no", "0002"}, {"dept", "1"}, {"name", big5("健保局")}});
}

// Presses the register's search button and returns its dialog. Drop the reference once
// settleSearch has run on a finished search, because the register then no longer has a dialog.
DocumentSearch& openSearch(Fixture& r) {
    r.screen().search();
    EXPECT_NE(r.screen().searchDialog(), nullptr);
    return *r.screen().searchDialog();
}

// The hits of the browse as "date no" lines, or the one row the register moved to.
std::vector<std::string> browsed(Fixture& r) {
    std::vector<std::string> out;
    // Without an open browse the list stays empty; the line for a single hit is added by
    // generalSearch. For an outgoing row, cell 1 joins the sub-number to the number, as in 0012-1.
    if (DocumentBrowse* b = r.screen().browse())
        for (size_t i = 0; i < b->rowCount(); ++i)
            out.push_back(b->cell(i, 0) + " " + b->cell(i, 1));
    return out;
}

// Runs one whole search and closes what it opened, so several searches can follow one another on
// the same register.
std::vector<std::string> generalSearch(Fixture& r, const std::string& name, const char* from,
                                       const char* to, int dept = 1) {
    DocumentSearch& s = openSearch(r);
    // A new dialog starts in category 1, so only another category has to be picked.
    if (dept != 1) s.pickCategory(dept);
    s.edit("name", name);
    s.edit("date1", from);
    s.edit("date2", to);
    s.confirm();
    // Must come before the results are read: this step ends the dialog and opens the browse or
    // moves the register.
    r.screen().settleSearch();
    std::vector<std::string> out = browsed(r);
    // No browse and no dialog is read as a single hit. A search given up with No ends the same
    // way, so a case used here needs at least one hit.
    if (out.empty() && r.screen().searchDialog() == nullptr)
        out.push_back("moved " + r.value("date") + " " + r.value("no"));
    // Closing the browse also moves the register, so the hits and the register's values are read
    // before it.
    r.screen().closeBrowse();
    return out;
}

}  // namespace

// Leaving the number field starts the search without a confirm, and the typed 5 is sought as 0005.
// Category 1 has it in years 113 and 114; the third 0005 is in category 2 and is left out.
TEST(DocumentSearch, IncomingNumberSearchFindsTheNumberOfEveryYearInTheCategory) {
    Fixture r(Register::Incoming);
    seedIncoming(r);
    DocumentSearch& s = openSearch(r);
    s.edit("no", "5");
    EXPECT_TRUE(s.leave("no"));
    r.screen().settleSearch();
    EXPECT_EQ(r.screen().searchDialog(), nullptr);
    EXPECT_EQ(browsed(r), (std::vector<std::string>{"113/02/01 0005", "114/03/01 0005"}));
    EXPECT_EQ(r.screen().browse()->caption(), "收文資料瀏覽");
}

// Covers the endings without a browse: one hit, no hit with the search continued, and no hit with
// the search given up.
TEST(DocumentSearch, OneHitMovesTheRegisterAndNoHitAsksDefaultingToYes) {
    Fixture r(Register::Incoming);
    seedIncoming(r);
    DocumentSearch& s = openSearch(r);
    s.pickCategory(2);
    EXPECT_EQ(s.focus(), "date1");
    s.edit("no", "5");
    s.leave("no");
    r.screen().settleSearch();
    // The sender is stored at a fixed width of 40 bytes, so the expected text is padded to match.
    EXPECT_EQ(r.value("name"), text::padRight(big5("全聯會"), 40));
    EXPECT_EQ(r.screen().browse(), nullptr);

    DocumentSearch& again = openSearch(r);
    again.edit("no", "77");
    // Queued before the field is left, because the question is asked inside leave(). Yes keeps the
    // dialog open with the focus on the number.
    r.dialogs.answerNext(ui::Answer::Yes);
    again.leave("no");
    const ui::Message asked = r.dialogs.messages().back();
    EXPECT_EQ(asked.text, "＊　查無相關資料,是否繼續?　＊");
    EXPECT_EQ(asked.caption, "找不到記錄");
    EXPECT_EQ(asked.defaultButton, ui::Answer::Yes);
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_FALSE(again.closed());
    EXPECT_EQ(again.focus(), "no");
    r.dialogs.answerNext(ui::Answer::No);
    // The number is still in the field, so confirming asks again. This time No closes the dialog.
    again.confirm();  // the number 0077 begins no number
    EXPECT_TRUE(again.closed());
    r.screen().settleSearch();
    EXPECT_EQ(r.screen().searchDialog(), nullptr);
}

TEST(DocumentSearch, GeneralSearchCases) {
    Fixture r(Register::Incoming);
    seedIncoming(r);
    // An empty date is the mask with three blanks for the year. The string must outlive the cases,
    // which hold pointers into it.
    const std::string none = "   /  /  ";
    const struct {
        const char* what;
        std::string name;
        const char* from;
        const char* to;
        int dept;
        std::vector<std::string> hits;
    } cases[] = {
        {"empty: category 1 only, by year",
         "",
         none.c_str(),
         none.c_str(),
         1,
         {"113/02/01 0005", "114/01/10 0001", "114/02/20 0002", "114/03/01 0005"}},
        {"category 2", "", none.c_str(), none.c_str(), 2, {"moved 114/01/10 0005"}},
        {"only an end date: that day", "", none.c_str(), "114/01/10", 1, {"moved 114/01/10 0001"}},
        {"start after end: swapped",
         "",
         "114/02/28",
         "114/01/01",
         1,
         {"114/01/10 0001", "114/02/20 0002"}},
        {"two characters anywhere",
         big5("衛生"),
         none.c_str(),
         none.c_str(),
         1,
         {"113/02/01 0005", "114/01/10 0001"}},
        {"台北 does not find 台民",
         big5("台北"),
         none.c_str(),
         none.c_str(),
         1,
         {"113/02/01 0005", "114/01/10 0001"}},
        {"% and _ stand for characters",
         big5("台_縣%局"),
         none.c_str(),
         none.c_str(),
         1,
         {"moved 114/01/10 0001"}},
    };
    // Hits sort by year and then number, so 113/02/01 0005 comes before 114/01/10 0001. The
    // swapped dates cover 114/01/01 to 114/02/28, which leaves out 114/03/01. In 台_縣%局 the _ takes
    // 北 and the % takes 衛生, so 台北縣衛生局 matches while 台北市衛生局 does not.
    for (const auto& c : cases)
        EXPECT_EQ(generalSearch(r, c.name, c.from, c.to, c.dept), c.hits) << c.what;
}

// Within one number the row with a blank sub-number comes first and is shown without a dash.
TEST(DocumentSearch, OutgoingEmptySearchListsEveryRowByYearThenNumber) {
    Fixture r(Register::Outgoing);
    r.addRow({{"date", "114/01/05"}, {"no", "0012"}, {"no_idx", "1"}, {"name", big5("甲")}});
    r.addRow({{"date", "114/01/04"}, {"no", "0012"}, {"no_idx", " "}, {"name", big5("乙")}});
    r.addRow({{"date", "113/12/30"}, {"no", "0099"}, {"no_idx", " "}, {"name", big5("丙")}});
    r.addRow({{"date", "114/01/02"}, {"no", "0003"}, {"no_idx", " "}, {"name", big5("丁")}});
    const std::string none = "   /  /  ";
    EXPECT_EQ(generalSearch(r, "", none.c_str(), none.c_str()),
              (std::vector<std::string>{"113/12/30 0099", "114/01/02 0003", "114/01/04 0012",
                                        "114/01/05 0012-1"}));
    DocumentSearch& s = openSearch(r);
    // The number alone is given, and it finds both 0012 and 0012-1.
    s.edit("no", "12");
    s.leave("no");
    r.screen().settleSearch();
    EXPECT_EQ(browsed(r), (std::vector<std::string>{"114/01/04 0012", "114/01/05 0012-1"}));
}

// February has no 30th and there is no month 13, so both dates are refused and emptied. Leaving
// the start date still succeeds and moves on to the end date; leaving the end date fails, and the
// focus stays there.
TEST(DocumentSearch, BadStartDateIsEmptiedAndTheFocusMovesOnABadEndDateKeepsIt) {
    Fixture r(Register::Incoming);
    seedIncoming(r);
    DocumentSearch& s = openSearch(r);
    s.edit("date1", "114/02/30");
    EXPECT_TRUE(s.leave("date1"));
    EXPECT_EQ(s.value("date1"), "   /  /  ");
    EXPECT_EQ(s.focus(), "date2");
    EXPECT_EQ(r.dialogs.messages().back().text, "[ 114/02/30 ]日期錯誤，請重新輸入");
    s.edit("date2", "114/13/01");
    EXPECT_FALSE(s.leave("date2"));
    EXPECT_EQ(s.value("date2"), "   /  /  ");
    EXPECT_EQ(s.focus(), "date2");
}

// The register's date lies in year 99, so the empty mask has two blanks for the year instead of
// three. The typed 99/04/01 must still find the stored " 99/04/01" with its leading blank. An end
// date alone means that one day, so the row of 99/04/02 is not a hit.
TEST(DocumentSearch, DatesBefore2011AreTypedWithTwoYearDigits) {
    Fixture r(Register::Incoming, {2010, 5, 1});
    r.addRow({{"date", " 99/04/01"}, {"no", "0001"}, {"dept", "1"}, {"name", big5("衛生局")}});
    r.addRow({{"date", " 99/04/02"}, {"no", "0002"}, {"dept", "1"}, {"name", big5("衛生局")}});
    DocumentSearch& s = openSearch(r);
    EXPECT_EQ(s.value("date1"), "  /  /  ");
    s.edit("date2", "99/04/01");
    s.confirm();
    r.screen().settleSearch();
    EXPECT_EQ(r.value("no"), "0001");
}

// The browse holds 113 0005, 114 0001, 114 0002 and 114 0005, counted from 0, so select(2) is the
// row of 114/02/20.
TEST(DocumentBrowse, EndingMovesTheRegisterToTheHighlightedRowAndPrintingGoesBackToTheFirst) {
    Fixture r(Register::Incoming);
    seedIncoming(r);
    openSearch(r).confirm();
    r.screen().settleSearch();
    ASSERT_NE(r.screen().browse(), nullptr);
    r.screen().browse()->select(2);
    r.screen().closeBrowse();
    EXPECT_EQ(r.value("date"), "114/02/20");
    EXPECT_EQ(r.value("no"), "0002");

    openSearch(r).confirm();
    r.screen().settleSearch();
    DocumentBrowse& b = *r.screen().browse();
    b.select(3);
    // Printing hands over all four rows and puts the highlight back on row 0. Ending the browse
    // afterwards therefore moves the register to 113/02/01 and not to the selected fourth row.
    b.print();
    ASSERT_EQ(r.prints.size(), 1u);
    EXPECT_EQ(r.prints[0].layout, r.dir.file("docu_in.rpt.json"));
    EXPECT_EQ(r.prints[0].rows, 4u);
    EXPECT_EQ(b.current(), 0u);
    r.screen().closeBrowse();
    EXPECT_EQ(r.value("date"), "113/02/01");
}

// Two rows are needed, since a single hit would open no browse to print from.
TEST(DocumentBrowse, AMissingLayoutIsAMessageNamingTheFile) {
    Fixture r(Register::Outgoing);
    r.addRow({{"date", "114/01/05"}, {"no", "0001"}, {"name", big5("甲")}});
    r.addRow({{"date", "114/01/06"}, {"no", "0002"}, {"name", big5("乙")}});
    // remove() returns 0 only if the file was there and is now deleted, so this also shows that
    // the layout existed before.
    ASSERT_EQ(::remove(r.dir.file("docu_out.rpt.json").c_str()), 0);
    openSearch(r).confirm();
    r.screen().settleSearch();
    ASSERT_NE(r.screen().browse(), nullptr);
    r.screen().browse()->print();
    EXPECT_TRUE(r.prints.empty());
    EXPECT_NE(r.dialogs.messages().back().text.find("docu_out.rpt.json"), std::string::npos);
}

// Besides the table's own fields the set carries rec and yr. Its name, temptst, is also what the
// run scripts use to dump the hits or pick one.
TEST(DocumentBrowse, TheResultSetHoldsEveryFieldTheRecordAndTheYear) {
    Fixture r(Register::Incoming);
    seedIncoming(r);
    openSearch(r).confirm();
    r.screen().settleSearch();
    const xbase::Cursor& set = r.screen().browse()->hits();
    EXPECT_EQ(set.name(), "temptst");
    for (const char* column : {"date", "no", "dept", "name", "kind", "content", "person", "note",
                               "append", "app_na1", "app_na4", "rec", "yr"})
        EXPECT_GE(set.columnIndex(column), 0) << column;
}
