// The income search: the three searches and their outcomes, the date range with its swaps and
// checks, and the browse screens with their columns and the row they hand back.
#include "income/income_search.h"

#include <gtest/gtest.h>

#include "memory_income_store.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"

using namespace go;
using namespace go::income;
using go::income::testing::MemoryIncomeStore;
using go::testing_support::big5;
using go::testing_support::MemoryTable;

namespace {

// Date and number must be passed in stored form, nine and ten characters wide, as nothing pads
// them here. The blanks in total are deliberate, so that the browse cells have something to trim.
MemoryTable::Row row(const char* date, const char* ino, const char* indx, const char* company) {
    return {{"date", date},      {"ino", ino},  {"indx", indx}, {"company", big5(company)},
            {"total", "   100"}, {"in1", "100"}};
}

// The rows get record numbers 1 to 5 in the order listed, and the tests name them by these. The
// list is deliberately not in date order, and number 11 occurs in two years, so both the sorting
// and the repeated numbers are exercised.
struct Search {
    explicit Search(std::string kind = "01", data::CalendarDate today = {2025, 6, 30})
        : table({row("113/03/01", "0000000010", "0012", "王小明"),
                 row("113/01/15", "0000000011", "0120", "陳大文"),
                 row("113/01/15", "0000000009", "0012", "王小明藥局"),
                 row("112/12/31", "0000000011", "0123", "小明"),
                 row("114/02/02", "0000001234", "", "路人甲")}),
          store(table),
          clock(today),
          search(store, dialogs, clock, std::move(kind)) {}
    // Record numbers of the browse screen's rows.
    std::vector<uint32_t> browsed() {
        // Stays empty when no browse screen was opened, which covers both no match and a single
        // match.
        std::vector<uint32_t> out;
        if (search.browse())
            for (const auto& h : search.browse()->rows()) out.push_back(h.rec);
        return out;
    }

    // The order matters: the store is built on the table, and the search on the store, dialogs and
    // clock, so each must exist before the next.
    MemoryTable table;
    MemoryIncomeStore store;
    ui::ScriptedDialogs dialogs;
    data::FixedClock clock;
    IncomeSearch search;
};

}  // namespace

// Without conditions the order is 4 (112/12/31), then 3 and 2 (both 113/01/15, numbers 9 and 11),
// then 1 (113/03/01) and 5 (114/02/02).
TEST(IncomeSearch, PayerSearchFindsTheTextAnywhereOnWholeCharacters) {
    const struct {
        const char* payer;
        const char* from;
        const char* to;
        std::vector<uint32_t> found;  // in date, then receipt-number order
    } kCases[] = {
        {"", "   /  /  ", "   /  /  ", {4, 3, 2, 1, 5}},
        {"小明", "   /  /  ", "   /  /  ", {4, 3, 1}},
        {"明局", "   /  /  ", "   /  /  ", {}},  // 明 and 局 are not next to each other
        {"小明", "113/01/01", "113/12/31", {3, 1}},
        {"", "   /  /  ", "113/01/15", {3, 2}},     // only a to-date: that single day
        {"", "113/03/31", "113/01/01", {3, 2, 1}},  // swapped silently
    };
    for (const auto& c : kCases) {
        Search s;
        s.search.edit("company", big5(c.payer));
        s.search.edit("from", c.from);
        s.search.edit("to", c.to);
        // Needed by the case without a match, which would ask whether to go on; No closes that
        // search as well, so closed() holds for each case.
        s.dialogs.answerNext(ui::Answer::No);
        s.search.ok();
        EXPECT_TRUE(s.search.closed()) << c.payer;
        if (c.found.size() > 1) {
            EXPECT_EQ(s.browsed(), c.found) << c.payer << " " << c.from;
            EXPECT_EQ(s.search.browse()->variant(), BrowseVariant::Full);
        } else {
            EXPECT_FALSE(s.search.browse());
        }
    }
}

TEST(IncomeSearch, PayerSearchMatchesNoHalfCharacter) {
    // The second byte of 小 (A4 70) is the letter p: a byte search would find every 小明.
    Search s;
    // Makes sure the premise holds: without a p among the bytes of 小 the search below would prove
    // nothing.
    ASSERT_NE(big5("小").find('p'), std::string::npos);
    s.search.edit("company", "p");
    s.dialogs.answerNext(ui::Answer::No);
    s.search.ok();
    // The single message is the question about nothing being found, so the p matched no name.
    EXPECT_EQ(s.dialogs.messages().size(), 1u);
    EXPECT_FALSE(s.search.moveTo());
    EXPECT_FALSE(s.search.browse());
    // A whole-character part of one name moves straight to its receipt.
    Search one;
    one.search.edit("company", big5("明藥局"));
    one.search.ok();
    // One match opens no browse screen; its record number is handed over through moveTo().
    EXPECT_EQ(one.search.moveTo(), std::optional<uint32_t>(3));
}

// Leaving a number field runs its search. 12 becomes 0012 and finds records 3 and 1; 11 becomes
// 0000000011 and finds 4 and 2, as the same receipt number may recur in another year. A single
// match gives a move in place of a list.
TEST(IncomeSearch, NumberSearchesPadWithZeros) {
    const struct {
        const char* field;
        const char* typed;
        std::vector<uint32_t> browsed;
        std::optional<uint32_t> moved;
    } kCases[] = {
        {"indx", "12", {3, 1}, std::nullopt},
        {"indx", "120", {}, 2},
        {"ino", "1234", {}, 5},
        {"ino", "11", {4, 2}, std::nullopt},
    };
    for (const auto& c : kCases) {
        Search s;
        s.search.edit(c.field, c.typed);
        EXPECT_TRUE(s.search.leave(c.field));
        EXPECT_TRUE(s.search.closed()) << c.typed;
        EXPECT_EQ(s.browsed(), c.browsed) << c.typed;
        EXPECT_EQ(s.search.moveTo(), c.moved) << c.typed;
    }
}

// Yes keeps the search open and returns the focus. After a payer search it goes to the member
// number, or to the payer under kind 04, where the member number is hidden; a number search
// returns to its own field.
TEST(IncomeSearch, NothingFoundAsksWhetherToGoOn) {
    const struct {
        const char* kind;
        const char* field;
        const char* typed;
        const char* focus;
    } kCases[] = {
        {"01", "company", "無此人", "indx"},
        {"04", "company", "無此人", "company"},
        {"01", "indx", "9999", "indx"},
        {"01", "ino", "999", "ino"},
    };
    for (const auto& c : kCases) {
        Search s(c.kind);
        const std::string field = c.field;
        // The payer is Big5 text, while the numbers are plain digits and go in unchanged.
        s.search.edit(field, field == "company" ? big5(c.typed) : std::string(c.typed));
        s.dialogs.answerNext(ui::Answer::Yes);
        if (field == "company")
            s.search.ok();
        else
            EXPECT_TRUE(s.search.leave(field));
        const ui::Message asked{"＊　查無相關資料,是否繼續?　＊", "找不到記錄", ui::Icon::Question,
                                ui::Buttons::YesNo, ui::Answer::Yes};
        ASSERT_EQ(s.dialogs.messages().size(), 1u);
        EXPECT_EQ(s.dialogs.messages()[0], asked);
        EXPECT_FALSE(s.search.closed());
        EXPECT_EQ(s.search.focus(), c.focus) << c.kind << " " << c.field;
        if (field == "company") {  // No closes the search
            s.dialogs.answerNext(ui::Answer::No);
            s.search.ok();
            EXPECT_TRUE(s.search.closed());
            EXPECT_FALSE(s.search.moveTo());
        }
    }
}

// Under kind 04 the kind of search decides the columns: a receipt-number search opens the short
// list of 12, a payer search the full one of 17.
TEST(IncomeSearch, Kind04NumberSearchesOpenTheShortBrowse) {
    Search s("04");
    EXPECT_FALSE(s.search.indxShown());
    s.search.edit("ino", "11");
    EXPECT_TRUE(s.search.leave("ino"));
    ASSERT_TRUE(s.search.browse());
    EXPECT_EQ(s.search.browse()->variant(), BrowseVariant::Insurance);
    EXPECT_EQ(s.search.browse()->columns().size(), 12u);

    Search p("04");
    // Nothing was typed, so all five receipts match.
    p.search.ok();
    ASSERT_TRUE(p.search.browse());
    EXPECT_EQ(p.search.browse()->columns().size(), 17u);
}

// An impossible date is refused and blanked, but a range across two ROC years leaves both dates in
// place and sends the focus back to the first one for correction.
TEST(IncomeSearch, DateChecks) {
    Search s;
    // Year 113 is 2024, a leap year, but February still ends on the 29th.
    s.search.edit("from", "113/02/30");
    EXPECT_FALSE(s.search.leave("from"));
    EXPECT_EQ(s.dialogs.messages().back().text, "[ 113/02/30 ]日期錯誤，請重新輸入");
    EXPECT_EQ(s.search.text("from"), "   /  /  ");
    s.search.edit("from", "   /01/05");
    EXPECT_FALSE(s.search.leave("from"));  // a blank year is refused here
    s.search.edit("from", "113/01/05");
    EXPECT_TRUE(s.search.leave("from"));
    // Each date is valid alone; 113 and 114 together break the rule that a range stays within one
    // year.
    s.search.edit("to", "114/01/05");
    EXPECT_FALSE(s.search.leave("to"));
    EXPECT_EQ(s.dialogs.messages().back().text, "年度輸入錯誤 ( 跨年度 )，請重新輸入");
    EXPECT_EQ(s.search.focus(), "from");
    EXPECT_EQ(s.search.text("to"), "114/01/05");  // both kept
}

// In 2010, ROC year 99, the blank date has two places for the year instead of three. Leaving
// 99/01/01 raises no message, so the one counted at the end comes from the search.
TEST(IncomeSearch, TwoDigitYearsBefore2011) {
    Search s("01", {2010, 5, 1});
    EXPECT_EQ(s.search.dateForm(), forms::DateForm::TwoDigitYear);
    EXPECT_EQ(s.search.text("from"), "  /  /  ");
    s.search.edit("from", "99/01/01");
    EXPECT_TRUE(s.search.leave("from"));
    s.dialogs.answerNext(ui::Answer::No);
    s.search.ok();
    EXPECT_EQ(s.dialogs.messages().size(), 1u);  // no receipt of 99/01/01
}

TEST(IncomeBrowse, CellsAndTheRowHandedBack) {
    Search s;
    s.search.ok();
    ASSERT_TRUE(s.search.browse());
    IncomeBrowse& b = *s.search.browse();
    EXPECT_EQ(b.columns()[4].header, "總金額");
    // The stored total is padded with blanks; the cell shows it trimmed.
    EXPECT_EQ(b.cell(0, 4), "100");
    EXPECT_EQ(b.cell(0, 0), "112/12/31");
    // Lines count from zero, whereas finish() returns a record number. Both happen to be 2 here.
    b.highlight(2);
    EXPECT_EQ(b.finish(), 2u);  // the third line: 113/01/15, receipt 11
    // There are five lines, so 99 is out of range and the highlight stays where it was.
    b.highlight(99);
    EXPECT_EQ(b.highlighted(), 2u);
}
