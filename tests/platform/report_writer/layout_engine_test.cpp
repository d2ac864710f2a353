/*
 * Drives layouts through the engine and checks what lands on which page. Most tests pass JSON text
 * to one helper, which parses it, compiles it against the columns of an in-memory row source and
 * lays it out, handing back the status of the first stage that fails. The resulting pages are then
 * read as plain text, or item by item where positions matter. Row names and amounts come from one
 * running counter, so expected page breaks and sums can be worked out by hand. Two tests take
 * other routes: one runs a layout file silently into a text file, the other calls the line fitting
 * directly.
 */
#include "platform/report_writer/layout_engine.h"
#include "platform/report_writer/text_fit.h"

#include <gtest/gtest.h>

#include "platform/report_writer/compiled_layout.h"
#include "platform/report_writer/layout_file.h"
#include "platform/report_writer/memory_row_source.h"
#include "platform/report_writer/report_run.h"
#include "platform/report_writer/text_output.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace go::report {
namespace {

// Rows (kind, name, money): `counts[k]` rows of kind "K<k>".
MemoryRowSource kindRows(const std::vector<int>& counts) {
    std::vector<std::vector<Value>> rows;
    // The counter runs on across kinds, so names stay unique and money equals the row number:
    // counts {3, 30, 2} give K0 row0 to row2, K1 row3 to row32 and K2 row33 to row34.
    int n = 0;
    for (size_t k = 0; k < counts.size(); ++k) {
        for (int i = 0; i < counts[k]; ++i, ++n) {
            rows.push_back({Value::text("K" + std::to_string(k)),
                            Value::text("row" + std::to_string(n)), Value::number(n)});
        }
    }
    return MemoryRowSource({{"kind", ColumnType::Text, 2},
                            {"name", ColumnType::Text, 8},
                            {"money", ColumnType::Number, 8}},
                           std::move(rows));
}

// The file name is not opened here; it is passed to the parser and comes back at the front of
// fault messages, which is why a test may expect "t.rpt.json:" in one.
Result<Document> run(const std::string& json, RowSource& rows, const FunctionRegistry& f = {},
                     const NamedValues& values = {}, const char* file = "t.rpt.json") {
    auto l = parseLayout(json, file);
    if (!l) return l.status();
    // The parsed layout is moved into the compiler, so l must not be read after this. Compiling
    // and laying out get the same columns, values and functions, so a name accepted here can be
    // looked up again while rows are evaluated.
    auto c = compileLayout(std::move(*l), rows.columns(), values, f);
    if (!c) return c.status();
    return layOut(*c, rows, values, f);
}

// Page numbers count from 1, while d.pages is indexed from 0. The same number is given as first
// and last page to get a single page.
std::string pageText(const Document& d, int page) {
    return pagesAsText(d, page, page, 15);
}

// The search goes on one character after the start of each match, so overlapping matches count
// too: "aa" is found twice in "aaa".
int countOf(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
    return n;
}

// The expression is pasted into the JSON without escaping, so text inside it has to be written in
// single quotes; a double quote or a backslash would break the layout. A second field on the same
// line needs another x, since the default puts them all at 0.
std::string field(const std::string& expr, double x = 0) {
    return R"({"type": "field", "x": )" + std::to_string(x) +
           R"(, "y": 0, "w": 60, "h": 5, "expr": ")" + expr + R"("})";
}

// A header, a footer and 26 rows of 5 mm take 140 mm, far less than the page offers, so the breaks
// here come from rows_per_page and not from a lack of room. 60 rows split into 26, 26 and 8.
TEST(LayoutEngine, FixedRowsPerPageAndSummaryOnTheLastPage) {
    MemoryRowSource rows = kindRows({60});
    const std::string json = R"({"rows_per_page": 26,
        "page_header": {"height": 5, "elements": [)" +
                             field("'head ' + str(page(), 1)") + R"(]},
        "detail": {"height": 5, "elements": [)" +
                             field("name") + R"(]},
        "page_footer": {"height": 5, "elements": [)" +
                             field("'rows ' + ltrim(str(count('page'), 2))") + R"(]},
        "summary": {"height": 5, "elements": [)" +
                             field("'total ' + str(sum(money), 5)") + R"(]}})";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    ASSERT_EQ(d->pages.size(), 3u);
    const int expected[] = {26, 26, 8};
    for (int p = 1; p <= 3; ++p) {
        const std::string t = pageText(*d, p);
        EXPECT_EQ(countOf(t, "row"), expected[p - 1] + 1) << t;  // rows plus the footer
        EXPECT_NE(t.find("head " + std::to_string(p)), std::string::npos);
        // The 'page' scope starts again on each page: the footers say 26, 26 and 8, not 26, 52 and
        // 60. The ltrim in the expression removes the blank that str(8, 2) puts in front.
        EXPECT_NE(t.find("rows " + std::to_string(expected[p - 1])), std::string::npos) << t;
        EXPECT_EQ(t.find("total") != std::string::npos, p == 3);
    }
    // The amount is padded to five places, so " 1770" after "total " leaves two blanks.
    EXPECT_NE(pageText(*d, 3).find("total  1770"), std::string::npos);  // 0 + 1 + ... + 59
    EXPECT_NE(pageText(*d, 2).find("row26"), std::string::npos);
    EXPECT_TRUE(rows.atEnd());
}

// The kinds have 3, 30 and 2 rows. Each kind opens a page and K1 needs two, 26 rows and then 4,
// which makes four pages. The group page number goes 1, 1, 2, 1 while the page number goes on
// counting.
TEST(LayoutEngine, GroupsStartNewPagesAndCountTheirOwnPages) {
    MemoryRowSource rows = kindRows({3, 30, 2});
    const std::string json = R"({"rows_per_page": 26,
        "page_header": {"height": 5, "elements": [)" +
                             field("'p' + str(page(), 1) + ' g' + str(grouppage(), 1)") + R"(]},
        "groups": [{"name": "kind", "expr": "kind", "new_page": true,
            "header": {"height": 5, "elements": [)" +
                             field("'open ' + kind") + R"(]},
            "footer": {"height": 5, "elements": [)" +
                             field("'close ' + kind + ' ' + trim(name) + str(sum(money), 5)") +
                             R"(]}}],
        "detail": {"height": 5, "elements": [)" +
                             field("name") + R"(]}})";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    ASSERT_EQ(d->pages.size(), 4u);
    struct Expect {
        const char* head;
        int detailRows;
        const char* marks;
    } expect[] = {
        {"p1 g1", 3, "open K0"},
        {"p2 g1", 26, "open K1"},
        {"p3 g2", 4, "close K1"},
        {"p4 g1", 2, "open K2"},
    };
    for (int p = 1; p <= 4; ++p) {
        const std::string t = pageText(*d, p);
        EXPECT_NE(t.find(expect[p - 1].head), std::string::npos) << t;
        EXPECT_NE(t.find(expect[p - 1].marks), std::string::npos) << t;
        // The group footer also holds a row name, as in "close K1 row32", so just the names at the
        // start of a line are counted. The starts_with part covers a name on the first line of the
        // page, which has no line break before it.
        EXPECT_EQ(countOf(t, "\nrow") + (t.starts_with("row") ? 1 : 0), expect[p - 1].detailRows)
            << t;
    }
    // The footer reads the last row of its group and the group's own sum (3 + ... + 32).
    EXPECT_NE(pageText(*d, 3).find("close K1 row32  525"), std::string::npos) << pageText(*d, 3);
    // The end of K0 shows only when the first row of K1 is reached, yet its footer must still
    // stand on page 1 and read row2. Its sum is 0 + 1 + 2 = 3, padded to five places.
    EXPECT_NE(pageText(*d, 1).find("close K0 row2    3"), std::string::npos) << pageText(*d, 1);
}

// A page is known to be full when a further row is waiting, so a footer that read the cursor at
// that moment would show row3 on page 1 in place of row2.
TEST(LayoutEngine, APageFooterReadsTheLastRowPrintedOnItsPage) {
    // Five rows, three to a page; with and without a group that ends on the second page.
    const std::string detail = R"("detail": {"height": 5, "elements": [)" + field("name") + "]}";
    const std::string footer =
        R"("page_footer": {"height": 5, "elements": [)" + field("'last ' + trim(name)") + "]}";
    // The piece ends in its own comma, so the layout stays valid JSON when the empty string is
    // used in its place.
    const std::string group = R"("groups": [{"name": "kind", "expr": "kind", "footer":
        {"height": 5, "elements": [)" +
                              field("'end ' + kind") + "]}}],";
    for (const std::string& groups : {std::string(), group}) {
        MemoryRowSource rows = kindRows({5});
        auto d = run(R"({"rows_per_page": 3, )" + groups + detail + ", " + footer + "}", rows);
        ASSERT_TRUE(d.isOk()) << d.status().message();
        ASSERT_EQ(d->pages.size(), 2u) << groups;
        EXPECT_NE(pageText(*d, 1).find("last row2"), std::string::npos) << pageText(*d, 1);
        EXPECT_NE(pageText(*d, 2).find("last row4"), std::string::npos) << pageText(*d, 2);
        EXPECT_TRUE(rows.atEnd());
    }
}

TEST(LayoutEngine, SummaryThatDoesNotFitGoesToANewPage) {
    // 267 mm of body: 53 rows of 5 mm fill 265 mm; a 5 mm summary no longer fits.
    MemoryRowSource rows = kindRows({53});
    const std::string json = R"({"detail": {"height": 5, "elements": [)" + field("name") +
                             R"(]}, "summary": {"height": 5, "elements": [)" + field("'end'") +
                             "]}}";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    ASSERT_EQ(d->pages.size(), 2u);
    // The whole page text is compared, so this also fails if a detail row moves to the new page
    // along with the summary.
    EXPECT_EQ(pageText(*d, 2), "end\n");
}

TEST(LayoutEngine, EmptyCursorGivesOnePageWithHeadersAndSummary) {
    MemoryRowSource rows = kindRows({});
    const std::string json =
        R"({"title": {"height": 5, "elements": [)" + field("'T'") +
        R"(]}, "detail": {"height": 5}, "summary": {"height": 5, "elements": [)" +
        field("'n=' + str(count(), 1)") + "]}}";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    ASSERT_EQ(d->pages.size(), 1u);
    // With no rows the title and the summary still print, and count() gives 0 instead of a fault.
    EXPECT_EQ(pageText(*d, 1), "T\nn=0\n");
}

// A function of the program that records the row and page of each call, as page stamping does.
struct StampLog {
    // Row name and page number, in the order of the calls.
    std::vector<std::pair<std::string, int>> calls;
    // The registered function keeps a pointer to this log, so the log must stay in place and
    // outlive each run that uses the registry. Calls pile up over several runs of the same log.
    FunctionRegistry functions() {
        FunctionRegistry f;
        f.add("stamp", {ValueType::Text, 1, 1,
                        [this](CallContext& c, std::span<const Value> a) -> Result<Value> {
                            // Column 1 is the name, counting from 0 in the column list of
                            // kindRows. A failed read is passed on as the status of the call.
                            auto name = c.rows->value(1);
                            if (!name) return name.status();
                            calls.emplace_back(name->asText(), static_cast<int>(a[0].asNumber()));
                            return Value::text("stamped");
                        }});
        return f;
    }
};

// The first group's 12 rows take pages 1 and 2, and the second group starts page 3 although page 2
// holds just two rows. The stamp must see these page numbers, so the page break has to be settled
// before the row's fields are evaluated.
TEST(LayoutEngine, FunctionsRunOncePerPrintedRowWithItsPage) {
    const std::string json = R"({"rows_per_page": 10,
        "groups": [{"expr": "kind", "new_page": true}],
        "detail": {"height": 5, "elements": [)" +
                             field("stamp(page())") + "," + field("name", 70) + "]}}";
    StampLog silent, preview;
    // Both runs share this source. The first leaves it past its last row, so the second matches
    // only if laying out starts from the first row again.
    MemoryRowSource rows = kindRows({12, 5});
    auto first = run(json, rows, silent.functions());
    ASSERT_TRUE(first.isOk()) << first.status().message();
    auto second = run(json, rows, preview.functions());
    ASSERT_TRUE(second.isOk());

    // One call for each of the 12 + 5 rows. Evaluating a row once to measure it and again to print
    // it would show up here as extra calls.
    ASSERT_EQ(silent.calls.size(), 17u);
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(silent.calls[i].first, "row" + std::to_string(i));
        const int page = i < 10 ? 1 : i < 12 ? 2 : 3;
        EXPECT_EQ(silent.calls[i].second, page) << i;
        // The row stands on the page it was stamped with.
        EXPECT_NE(pageText(*first, page).find("row" + std::to_string(i) + "\n"), std::string::npos);
    }
    EXPECT_EQ(silent.calls, preview.calls);
    ASSERT_EQ(first->pages.size(), second->pages.size());
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(pageText(*first, p), pageText(*second, p));
}

// 25 rows at 10 to a page give three pages. The page range limits what is written and not what is
// evaluated, so functions with side effects run for the whole report even when the range lies past
// the last page.
TEST(LayoutEngine, SilentRunWritesOnlyTheRequestedPages) {
    const testing_support::TempDir dir;
    const std::string layout = dir.file("v.rpt.json");
    ASSERT_TRUE(testing_support::writeFile(
        layout, R"({"rows_per_page": 10, "detail": {"height": 5, "elements": [)" +
                    field("stamp(page())") + "," + field("name", 70) + "]}}"));
    const std::string out = dir.file("rptmp.txt");
    struct Case {
        int from, to;
        bool empty;
    } cases[] = {{9999, 9999, true}, {2, 2, false}, {1, 3, false}};
    for (const auto& c : cases) {
        // The log and the rows are made anew for each case, so 25 is the count of a single run.
        StampLog log;
        FunctionRegistry f = log.functions();
        MemoryRowSource rows = kindRows({25});
        // The input points to the rows and the registry, so both must live until the run is over.
        RunInput in{layout, &rows, nullptr, &f, nullptr, {}, {}};
        ASSERT_TRUE(runSilent(in, out, c.from, c.to).isOk());
        EXPECT_EQ(log.calls.size(), 25u);  // every row evaluated whatever the range
        EXPECT_EQ(log.calls.back().second, 3);
        const std::string text = testing_support::readFile(out);
        EXPECT_EQ(text.empty(), c.empty) << c.from;
        // Page 2 holds row10 to row19; the rows on either side of it, row9 and row20, must be
        // missing.
        if (c.from == 2) {
            EXPECT_NE(text.find("row10"), std::string::npos);
            EXPECT_EQ(text.find("row9\n"), std::string::npos);
            EXPECT_EQ(text.find("row20"), std::string::npos);
        }
    }
}

// A label's place is the margin plus whole steps of size and gap, and the element's own offset is
// added to that. Across: 8 + column * (60 + 5) + 2 gives 10, 75 and 140. Down: 10 + row * (30 + 4)
// + 3 gives 13 and 47. Six labels fill a page, so the eighth row is the second item on page 2.
TEST(LayoutEngine, LabelsFillTheGridAcrossThenDown) {
    MemoryRowSource rows = kindRows({8});
    const std::string json = R"({"page": {"margins": {"top": 10, "left": 8, "right": 8}},
        "label": {"width": 60, "height": 30, "columns": 3, "rows": 2, "gap_x": 5, "gap_y": 4},
        "elements": [{"type": "field", "x": 2, "y": 3, "w": 50, "h": 5, "expr": "name"}]})";
    auto d = run(json, rows, {}, {}, "l.lbl.json");
    ASSERT_TRUE(d.isOk()) << d.status().message();
    ASSERT_EQ(d->pages.size(), 2u);
    ASSERT_EQ(d->pages[0].items.size(), 6u);
    ASSERT_EQ(d->pages[1].items.size(), 2u);
    // Page and item are indexes from 0; items stand in printing order, so item 3 is the first
    // label of the second line.
    struct Place {
        size_t page, item;
        double x, y;
        const char* text;
    } places[] = {
        {0, 0, 10, 13, "row0"}, {0, 1, 75, 13, "row1"},  {0, 2, 140, 13, "row2"},
        {0, 3, 10, 47, "row3"}, {0, 5, 140, 47, "row5"}, {1, 0, 10, 13, "row6"},
        {1, 1, 75, 13, "row7"},
    };
    for (const auto& p : places) {
        const PageItem& it = d->pages[p.page].items[p.item];
        EXPECT_DOUBLE_EQ(it.x, p.x) << p.text;
        EXPECT_DOUBLE_EQ(it.y, p.y) << p.text;
        ASSERT_EQ(it.lines.size(), 1u);
        EXPECT_EQ(it.lines[0], p.text);
    }
}

// The sample is 2 + 2 + 2 + 1 bytes long. Its last letter is written as \x41 because a plain A
// after \x6A would be taken as one more digit of that escape.
TEST(LayoutEngine, WrapBreaksOnWholeCharacters) {
    // 10 pt: one byte is 1.76 mm; 8 mm holds 4 bytes, two Chinese characters.
    const std::string s = "\xA4\x40\xA4\x70\xA4\x6A\x41";  // 一小大A
    // Capacity counts bytes, not characters. With 5 bytes a line takes two characters and leaves
    // the fifth byte unused, since half a character may not be printed; the other three bytes make
    // the next line. The cut flag tells whether text other than blanks was dropped, and empty text
    // still gives one empty line.
    struct Case {
        std::string text;
        size_t capacity, maxLines;
        bool wrap;
        std::vector<std::string> lines;
        bool cut;
    };
    const Case cases[] = {
        {s, 5, 9, true, {"\xA4\x40\xA4\x70", "\xA4\x6A\x41"}, false},
        {s, 5, 1, true, {"\xA4\x40\xA4\x70"}, true},
        {"ab\r\ncd", 10, 5, true, {"ab", "cd"}, false},
        // One line: the rest of the paragraph and the following ones are cut, and said so.
        {"ab\ncd", 1, 5, false, {"ab"}, true},
        {s, 5, 1, false, {"\xA4\x40\xA4\x70"}, true},
        // A cut that falls inside a character leaves the whole character out.
        {s, 3, 1, false, {"\xA4\x40"}, true},
        // Trailing blanks of a padded field are not text that was lost.
        {"ab      ", 2, 1, false, {"ab"}, false},
        {"ab      \n   ", 2, 3, true, {"ab"}, false},
        {"", 4, 2, true, {""}, false},
    };
    for (const Case& c : cases) {
        const FittedText f = fitText(c.text, c.capacity, c.maxLines, c.wrap);
        EXPECT_EQ(f.lines, c.lines) << c.text;
        EXPECT_EQ(f.cut, c.cut) << c.text;
    }
}

// Money is 0, 1 and 2, so the first row divides by -1 and the second by zero. The expression
// itself compiles; the fault depends on the row, so it turns up during layout and the message has
// to name the page as well as the element.
TEST(LayoutEngine, EvaluationFaultStopsTheRun) {
    MemoryRowSource rows = kindRows({3});
    const std::string json =
        R"({"detail": {"height": 5, "elements": [)" + field("str(100 / (money - 1))") + "]}}";
    auto d = run(json, rows);
    ASSERT_FALSE(d.isOk());
    EXPECT_NE(d.status().message().find("t.rpt.json: detail detail.elements[0] on page 1"),
              std::string::npos)
        << d.status().message();
}

}  // namespace
}  // namespace go::report
