// What the layout pass does beyond placing fixed bands: bands that grow with wrapped text, text
// cut on a whole character and reported, rows per page from a named value, elements under a
// condition, repeated group headers, footers kept with their rows, page N of M, the writes the
// layout's functions collect, and faults that name the row.

#include <gtest/gtest.h>

#include "platform/report_writer/compiled_layout.h"
#include "platform/report_writer/layout_engine.h"
#include "platform/report_writer/layout_file.h"
#include "platform/report_writer/memory_row_source.h"
#include "platform/report_writer/report_run.h"
#include "platform/report_writer/text_output.h"
#include "platform/text/cp950.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace go::report {
namespace {

// A small page: 100 x 50 mm, no margins, so 50 mm of body.
const std::string kPage = R"("page": {"width": 100, "height": 50,
    "margins": {"top": 0, "bottom": 0, "left": 0, "right": 0}})";

// Rows (kind, note): `notes[i]` is row i's note, UTF-8; kinds as given.
MemoryRowSource noteRows(const std::vector<std::pair<std::string, std::string>>& rows) {
    // Notes are converted to Big5 here, since field widths and cuts are counted in its bytes;
    // kinds are plain ASCII and go in unchanged.
    std::vector<std::vector<Value>> cells;
    for (const auto& [kind, note] : rows)
        cells.push_back({Value::text(kind), Value::text(text::encodeFromUtf8(note))});
    return MemoryRowSource({{"kind", ColumnType::Text, 2}, {"note", ColumnType::Text, 200}},
                           std::move(cells));
}

// Parses, compiles and lays out, and returns the first failure of the three. The name "t.rpt.json"
// is what the fault messages checked below begin with. The default arguments are temporaries that
// live until the caller's whole expression ends, so they are still there while layOut uses them.
Result<Document> run(const std::string& json, RowSource& rows, const FunctionRegistry& f = {},
                     const NamedValues& values = {}) {
    auto l = parseLayout(json, "t.rpt.json");
    if (!l) return l.status();
    auto c = compileLayout(std::move(*l), rows.columns(), values, f);
    if (!c) return c.status();
    return layOut(*c, rows, values, f);
}

// The text items of a page, UTF-8, each item's lines joined with "|".
std::vector<std::string> texts(const Document& d, size_t page) {
    // Rules and images are passed over, so positions in the result match the page's items only
    // where a page holds nothing but text. A page that does not exist throws from at().
    std::vector<std::string> out;
    for (const PageItem& it : d.pages.at(page).items) {
        if (it.kind != ItemKind::Text) continue;
        std::string s;
        for (size_t i = 0; i < it.lines.size(); ++i)
            s += (i ? "|" : "") + text::decodeToUtf8(it.lines[i]);
        out.push_back(s);
    }
    return out;
}

// 10 pt: one byte 1.764 mm, a line 4.41 mm. A field 20 mm wide holds 11 bytes: 5 characters.
std::string noteField(bool wrap) {
    // The J delimiter is needed because the expression contains )" which would end a plain raw
    // string. The closing brace is left to the second part, so that the wrap option can still go
    // inside the object.
    return std::string(
               R"J({"type": "field", "x": 0, "y": 0, "w": 20, "h": 5, "expr": "trim(note)")J") +
           (wrap ? R"(, "wrap": true})" : "}");
}

// The rule at y = 5 stands for whatever is placed at the foot of a band: when the text above it
// grows, it has to move down by the same amount. The last row has 8 characters, so it needs two
// lines and goes to page 2.
TEST(LayoutCapabilities, BandGrowsToHoldWrappedTextAndPagesBreakForIt) {
    // 12 characters wrap to 3 lines (13.2 mm) in a 5 mm band: it grows by 8.2 mm.
    MemoryRowSource rows = noteRows({{"K", "一二三四五六七八九十甲乙"},
                                     {"K", "短"},
                                     {"K", "一二三四五六七八九十甲乙"},
                                     {"K", "一二三四五六七八九十甲乙"},
                                     {"K", "甲乙丙丁戊己庚辛"}});
    const std::string json = "{" + kPage + R"(, "detail": {"height": 5, "elements": [)" +
                             noteField(true) +
                             R"(, {"type": "line", "x": 0, "y": 5, "x2": 100, "y2": 5}]}})";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    EXPECT_TRUE(d->cuts.empty());
    ASSERT_EQ(d->pages.size(), 2u);
    // Page 1: 13.2 + 5 + 13.2 + 13.2 = 44.7 mm; the fifth row (8.8) does not fit in 50.
    const std::string tall = "一二三四五|六七八九十|甲乙";
    EXPECT_EQ(texts(*d, 0), (std::vector<std::string>{tall, "短", tall, tall}));
    EXPECT_EQ(texts(*d, 1), (std::vector<std::string>{"甲乙丙丁戊|己庚辛"}));
    // 10 pt in millimetres with a line spacing of 1.25: 10 * 25.4 / 72 = 3.528, times 1.25 gives
    // 4.41.
    const double line = 10 * 25.4 / 72 * 1.25;
    const auto& items = d->pages[0].items;
    // Four rows with a text and a rule each, so even indexes are texts and odd ones rules.
    ASSERT_EQ(items.size(), 8u);
    EXPECT_NEAR(items[0].h, 3 * line, 1e-9);
    EXPECT_NEAR(items[1].y, 3 * line, 1e-9);  // the rule on the band's foot moved down with it
    EXPECT_NEAR(items[2].y, 3 * line, 1e-9);  // the next row starts below the grown band
    // Row 2 is one line, 4.41 mm, and keeps the band's 5 mm: a band grows for its text but does
    // not shrink to it.
    EXPECT_NEAR(items[4].y, 3 * line + 5, 1e-9);
    for (const Page& p : d->pages)
        for (const PageItem& it : p.items) EXPECT_LE(it.y + it.h, 50 + 1e-9);
}

// Both bands hold ten characters in a wrapping element 20 mm wide, which is two lines or 8.8 mm.
// The detail band may grow to that. The footer has a fixed 5 mm kept at the foot of the page, so
// its second line is dropped.
TEST(LayoutCapabilities, PageFooterKeepsItsRoomAtTheFootOfThePage) {
    MemoryRowSource rows = noteRows({{"K", "一二三四五六七八九十"}});
    const std::string json = "{" + kPage + R"J(, "detail": {"height": 5, "elements": [)J" +
                             noteField(true) +
                             R"J(]}, "page_footer": {"height": 5, "elements": [
            {"type": "text", "x": 0, "y": 0, "w": 20, "h": 5, "wrap": true,
             "text": "一二三四五六七八九十"}]}})J";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    const auto& items = d->pages[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].lines.size(), 2u);  // the detail grew
    EXPECT_EQ(items[1].lines.size(), 1u);  // the footer did not: it is cut and reported
    EXPECT_NEAR(items[1].y + items[1].h, 50, 1e-9);
    ASSERT_EQ(d->cuts.size(), 1u);
    // The place is the band's name followed by the path of the element in the layout.
    EXPECT_EQ(d->cuts[0].place, "page_footer page_footer.elements[0]");
}

// The field holds 11 bytes. Six characters are 12 bytes, so five are printed; the short row fits
// and must not be reported. Records in the cut list count from 1, which makes the third row record
// 3.
TEST(LayoutCapabilities, OneLineTextIsCutOnAWholeCharacterAndReported) {
    MemoryRowSource rows = noteRows({{"K", "臺北市中山區"}, {"K", "短"}, {"K", "ab一二三四五"}});
    const std::string json =
        "{" + kPage + R"(, "detail": {"height": 5, "elements": [)" + noteField(false) + "]}}";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    EXPECT_EQ(texts(*d, 0), (std::vector<std::string>{"臺北市中山", "短", "ab一二三四"}));
    ASSERT_EQ(d->cuts.size(), 2u);
    EXPECT_EQ(d->cuts[0].record, 1u);
    EXPECT_EQ(d->cuts[0].page, 1);
    EXPECT_EQ(d->cuts[0].place, "detail detail.elements[0]");
    EXPECT_EQ(text::decodeToUtf8(d->cuts[0].printed), "臺北市中山");
    EXPECT_EQ(text::decodeToUtf8(d->cuts[0].whole), "臺北市中山區");
    // 11 bytes: "ab" and four characters; the fifth would be split, so it is left out whole.
    EXPECT_EQ(d->cuts[1].record, 3u);
    EXPECT_EQ(text::decodeToUtf8(d->cuts[1].printed), "ab一二三四");
}

// A fixed number of rows per page leaves no room for a band to grow, so wrapping gives way to
// cutting. Record 2 has seven characters and prints five of them.
TEST(LayoutCapabilities, RowsPerPageFromANamedValueKeepBandsFixed) {
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = 0; i < 7; ++i) list.push_back({"K", i == 1 ? "一二三四五六七" : "短"});
    const std::string json = "{" + kPage + R"(, "rows_per_page": "cashpgno",
        "detail": {"height": 5, "elements": [)" +
                             noteField(true) + "]}}";
    NamedValues values;
    values.set("cashpgno", Value::number(3));
    MemoryRowSource rows = noteRows(list);
    auto d = run(json, rows, {}, values);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    ASSERT_EQ(d->pages.size(), 3u);  // 3 + 3 + 1: the stamped pages are the printed ones
    // The wrapping field keeps its one line: cut and reported, never grown.
    EXPECT_EQ(texts(*d, 0), (std::vector<std::string>{"短", "一二三四五", "短"}));
    // The third row starts at 2 * 5 = 10 mm, which shows that the cut row above it kept its 5 mm.
    EXPECT_NEAR(d->pages[0].items[2].y, 10, 1e-9);
    ASSERT_EQ(d->cuts.size(), 1u);
    EXPECT_EQ(d->cuts[0].record, 2u);

    // Eleven rows of 5 mm need 55 mm and the body has 50, so 10 is the largest count that fits
    // this page.
    struct Case {
        const char* what;
        Value value;
        const char* message;
    } refused[] = {
        {"missing", Value(), "rows_per_page: the value 'cashpgno' is not a whole number"},
        {"text", Value::text("3"), "is not a whole number"},
        {"zero", Value::number(0), "is not a whole number"},
        {"too many", Value::number(11), "rows_per_page: 11 detail rows with headers need 55"},
    };
    for (const Case& c : refused) {
        NamedValues v;
        // The null in the first case means that the name is not set at all. Values are built anew
        // for each case, so none is left over from the one before.
        if (!c.value.isNull()) v.set("cashpgno", c.value);
        MemoryRowSource r = noteRows(list);
        auto bad = run(json, r, {}, v);
        ASSERT_FALSE(bad.isOk()) << c.what;
        EXPECT_NE(bad.status().message().find(c.message), std::string::npos)
            << c.what << ": " << bad.status().message();
    }
}

// The two elements stand side by side with opposite conditions, so each row prints exactly one of
// them and the texts come out in row order.
TEST(LayoutCapabilities, ElementPrintsOnlyWhereItsConditionHolds) {
    MemoryRowSource rows = noteRows({{"A", "甲"}, {"B", "乙"}, {"A", "丙"}});
    const std::string json = "{" + kPage + R"(, "detail": {"height": 5, "elements": [
        {"type": "field", "x": 0, "y": 0, "w": 20, "h": 5, "expr": "note", "when": "kind = 'A'"},
        {"type": "text", "x": 30, "y": 0, "w": 20, "h": 5, "text": "乙類", "when": "kind = 'B'"}]}})";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    EXPECT_EQ(texts(*d, 0), (std::vector<std::string>{"甲", "乙類", "丙"}));
    MemoryRowSource again = noteRows({{"A", "甲"}});
    // The condition here is the text column itself. It is refused with the path of the element's
    // `when`, and text is not taken as true or false.
    auto bad = run("{" + kPage + R"(, "detail": {"height": 5, "elements": [
        {"type": "field", "x": 0, "y": 0, "w": 20, "h": 5, "expr": "note", "when": "kind"}]}})",
                   again);
    ASSERT_FALSE(bad.isOk());
    EXPECT_NE(bad.status().message().find("detail.elements[0].when: a logical expression"),
              std::string::npos)
        << bad.status().message();
}

TEST(LayoutCapabilities, GroupHeaderRepeatsAndFooterStaysWithItsLastRow) {
    // 10 mm rows on a 50 mm page. Group A: 6 rows with a 10 mm header repeated and a 10 mm
    // footer. Page 1: header + 4 rows; page 2: the header again, rows 5 and 6, the footer.
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = 1; i <= 6; ++i) list.push_back({"A", "a" + std::to_string(i)});
    // The same layout with and without a repeated header, since the two halves of the test need
    // different settings.
    const auto layout = [&](bool repeat) {
        return "{" + kPage + R"(, "groups": [{"expr": "kind", "repeat_header": )" +
               (repeat ? "true" : "false") + R"(,
            "header": {"height": 10, "elements": [{"type": "field", "x": 0, "y": 0, "w": 40,
                "h": 5, "expr": "'head ' + kind"}]},
            "footer": {"height": 10, "elements": [{"type": "field", "x": 0, "y": 0, "w": 40,
                "h": 5, "expr": "'foot ' + kind"}]}}],
            "detail": {"height": 10, "elements": [)" +
               noteField(false) + "]}}";
    };
    MemoryRowSource rows = noteRows(list);
    auto d = run(layout(true), rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    ASSERT_EQ(d->pages.size(), 2u);
    EXPECT_EQ(texts(*d, 0), (std::vector<std::string>{"head A", "a1", "a2", "a3", "a4"}));
    // The second page takes 10 + 2 * 10 + 10 = 40 mm, so the footer fits without moving a row.
    EXPECT_EQ(texts(*d, 1), (std::vector<std::string>{"head A", "a5", "a6", "foot A"}));

    // Four rows: the header and all four fill page 1 exactly, which would leave the footer
    // alone on page 2; the last row goes over with it instead.
    list.resize(4);
    // The header and four rows take 10 + 4 * 10 = 50 mm. With the footer that would be 60, so row
    // a4 is held back and page 1 ends after 40 mm.
    MemoryRowSource four = noteRows(list);
    auto kept = run(layout(false), four);
    ASSERT_TRUE(kept.isOk()) << kept.status().message();
    ASSERT_EQ(kept->pages.size(), 2u);
    EXPECT_EQ(texts(*kept, 0), (std::vector<std::string>{"head A", "a1", "a2", "a3"}));
    // No header stands above a4, because this layout was built with repeat_header false.
    EXPECT_EQ(texts(*kept, 1), (std::vector<std::string>{"a4", "foot A"}));
}

// The total in "1/3" is known only after all rows have been placed, so the rows are gone through
// twice: once to count pages and once to print. A function with side effects is therefore called
// in both passes, and its writes must be kept from the printing pass alone.
TEST(LayoutCapabilities, PageOfPagesAndWritesCollectedOnceForThePrintedPass) {
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = 0; i < 12; ++i) list.push_back({"K", "r" + std::to_string(i + 1)});
    MemoryRowSource rows = noteRows(list);
    int counted = 0, printed = 0;
    FunctionRegistry f;
    f.add("rpt_no",
          {ValueType::Number, 0, 0, [&](CallContext& c, std::span<const Value>) -> Result<Value> {
               // Counts the calls of each pass separately. The write below is made in both passes
               // on purpose, so that the 12 collected writes show the other 12 were dropped.
               ++(c.counting ? counted : printed);
               c.write("pgno", Value::number(c.page));
               return Value::number(c.page);
           }});
    const std::string json = "{" + kPage + R"J(, "rows_per_page": 5,
        "page_footer": {"height": 5, "elements": [{"type": "field", "x": 0, "y": 0, "w": 40,
            "h": 5, "expr": "ltrim(str(page(), 3)) + '/' + ltrim(str(pages(), 3))"}]},
        "detail": {"height": 5, "elements": [{"type": "field", "x": 0, "y": 0, "w": 20, "h": 5,
            "expr": "str(rpt_no(), 2)"}]}})J";
    auto d = run(json, rows, f);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    ASSERT_EQ(d->pages.size(), 3u);
    // The footer is the last text on its page, hence back(). Twelve rows at 5 a page give pages of
    // 5, 5 and 2.
    EXPECT_EQ(texts(*d, 2).back(), "3/3");
    EXPECT_EQ(texts(*d, 0).back(), "1/3");
    EXPECT_EQ(counted, 12);
    EXPECT_EQ(printed, 12);
    ASSERT_EQ(d->writes.size(), 12u);  // the counting pass wrote nothing
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(d->writes[i].record, i + 1);
        EXPECT_EQ(d->writes[i].column, "pgno");
        // Integer division gives the page of a row: index 4 is on page 1, index 5 on page 2, index
        // 11 on page 3.
        EXPECT_EQ(d->writes[i].value.asNumber(), static_cast<double>(i / 5 + 1));
    }
    // The printing pass leaves the cursor behind the last row.
    EXPECT_TRUE(rows.atEnd());
}

// The column width is (100 - 10) / 2 = 45 mm, so the second column starts at 45 + 10 = 55. A new
// page begins only when both columns are full, after ten rows.
TEST(LayoutCapabilities, DetailSnakesDownOneColumnThenTheNext) {
    // Two 45 mm columns 10 mm apart; 10 mm rows, 5 to a column on the 50 mm page.
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = 1; i <= 12; ++i) list.push_back({"K", "r" + std::to_string(i)});
    MemoryRowSource rows = noteRows(list);
    const std::string json = "{" + kPage + R"J(, "columns": 2, "column_gap": 10,
        "detail": {"height": 10, "elements": [)J" +
                             noteField(false) + R"J(]},
        "summary": {"height": 5, "elements": [{"type": "text", "x": 0, "y": 0, "w": 20, "h": 5,
            "text": "end"}]}})J";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    ASSERT_EQ(d->pages.size(), 2u);
    const auto& first = d->pages[0].items;
    ASSERT_EQ(first.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        // Index 7, for example, is the third row of the second column: x = 55, y = 2 * 10 = 20.
        EXPECT_NEAR(first[i].x, i < 5 ? 0 : 55, 1e-9) << i;
        EXPECT_NEAR(first[i].y, static_cast<double>(i % 5) * 10, 1e-9) << i;
    }
    EXPECT_EQ(texts(*d, 1), (std::vector<std::string>{"r11", "r12", "end"}));
    // Rows r11 and r12 fill the first column to 20 mm and the second stays empty, so the summary
    // starts at 20.
    EXPECT_NEAR(d->pages[1].items[2].y, 20, 1e-9);  // below the longer column

    // An element is measured against the column and not the page: 50 mm would fit the 100 mm page
    // but not a 45 mm column.
    struct Case {
        std::string json;
        const char* message;
    } refused[] = {
        {"{" + kPage + R"J(, "columns": 2, "column_gap": 10, "detail": {"height": 10,
            "elements": [{"type": "text", "x": 0, "y": 0, "w": 50, "h": 5, "text": "x"}]}})J",
         "beyond the width 45 mm"},
        {"{" + kPage + R"J(, "columns": 2, "groups": [{"expr": "kind"}],
            "detail": {"height": 10}})J",
         "columns: a report in columns cannot have groups"},
    };
    for (const Case& c : refused) {
        MemoryRowSource r = noteRows(list);
        auto bad = run(c.json, r);
        ASSERT_FALSE(bad.isOk()) << c.message;
        EXPECT_NE(bad.status().message().find(c.message), std::string::npos)
            << bad.status().message();
    }
}

// The values of the second cursor are named by its prefix, an underscore and the column, here
// temptst1_note. With no current row the name must still be known and hold null, or the expression
// would be refused as an unknown variable before isnull could be asked.
TEST(LayoutCapabilities, SecondCursorIsReadBesideThePrintedOne) {
    // The member's current data (one row, or none for a withdrawn member) beside the history.
    MemoryRowSource history = noteRows({{"K", "舊址"}, {"K", "更早"}});
    const std::string json = "{" + kPage + R"J(, "detail": {"height": 5, "elements": [
        {"type": "field", "x": 0, "y": 0, "w": 40, "h": 5,
         "expr": "trim(note) + iif(isnull(temptst1_note), '(退會)', '>' + trim(temptst1_note))"}]}})J";
    struct Case {
        std::vector<std::pair<std::string, std::string>> current;
        std::vector<std::string> printed;
    } cases[] = {
        {{{"K", "新址"}}, {"舊址>新址", "更早>新址"}},
        {{}, {"舊址(退會)", "更早(退會)"}},
    };
    for (const Case& c : cases) {
        // `history` is shared by both cases, so each run has to start again from its first row;
        // `current` is new each time.
        MemoryRowSource current = noteRows(c.current);
        // Positioning on an empty source is not an error, which the second case relies on.
        ASSERT_TRUE(current.first().isOk());
        NamedValues values;
        ASSERT_TRUE(setCursorValues(values, "temptst1", current).isOk());
        auto d = run(json, history, {}, values);
        ASSERT_TRUE(d.isOk()) << d.status().message();
        EXPECT_EQ(texts(*d, 0), c.printed);
    }
}

// The second text needs five lines: 中, 山, 路, 12 and 號. Three are printed, since 15 / 4.41 gives 3
// whole lines, and the rest is reported as a cut. The layout names no alignment, so Center is what
// vertical text gets by default.
TEST(LayoutCapabilities, VerticalTextStandsOneCharacterUnderTheOther) {
    // 4.41 mm a line: 15 mm hold 3 characters, two digits share a line.
    MemoryRowSource rows = noteRows({{"K", "臺北市"}, {"K", "中山路12號"}});
    const std::string json = "{" + kPage + R"J(, "detail": {"height": 20, "elements": [
        {"type": "field", "x": 0, "y": 0, "w": 8, "h": 15, "expr": "trim(note)",
         "vertical": true}]}})J";
    auto d = run(json, rows);
    ASSERT_TRUE(d.isOk()) << d.status().message();
    EXPECT_EQ(texts(*d, 0), (std::vector<std::string>{"臺|北|市", "中|山|路"}));
    EXPECT_EQ(d->pages[0].items[0].align, Align::Center);
    EXPECT_NEAR(d->pages[0].items[1].y, 20, 1e-9);  // the band keeps its height
    ASSERT_EQ(d->cuts.size(), 1u);
    EXPECT_EQ(d->cuts[0].record, 2u);
    EXPECT_EQ(text::decodeToUtf8(d->cuts[0].whole), "中山路12號");
}

// A fault raised inside a function has to say where it happened: layout file, band, element, page,
// row, record and the row's kind. The function fails for K2 alone, so the row before it is laid
// out without a fault.
TEST(LayoutCapabilities, RunTimeFaultNamesTheRowByNumberRecordAndKey) {
    MemoryRowSource rows = noteRows({{"K1", "a"}, {"K2", "b"}, {"K3", "c"}});
    FunctionRegistry f;
    f.add("check",
          {ValueType::Number, 0, 0, [](CallContext& c, std::span<const Value>) -> Result<Value> {
               // Reads column 0, the kind, of whichever row the cursor stands on.
               auto v = c.rows->value(0);
               if (v && v->asText() == "K2") return invalid("no rate for this kind");
               return Value::number(1);
           }});
    auto d = run("{" + kPage + R"J(, "detail": {"height": 5, "elements": [
        {"type": "field", "x": 0, "y": 0, "w": 20, "h": 5, "expr": "'一二' + str(check())"}]}})J",
                 rows, f);
    ASSERT_FALSE(d.isOk());
    // The same in a group key, evaluated while the row after is looked at.
    MemoryRowSource again = noteRows({{"K1", "a"}, {"K2", "b"}, {"K3", "c"}});
    // The key of the next row is needed to know whether a group ends after the current one, so the
    // fault of row 2 turns up while row 1 is being handled. The message must still name row 2.
    auto g = run("{" + kPage + R"J(, "groups": [{"expr": "str(check())"}],
        "detail": {"height": 5}})J",
                 again, f);
    ASSERT_FALSE(g.isOk());
    EXPECT_NE(g.status().message().find("group expression on page 1, row 2 (record 2, kind K2)"),
              std::string::npos)
        << g.status().message();
    // Offset 11 is where check() starts: four characters for '一二' with its quotes, three for " + "
    // and four for "str(".
    EXPECT_NE(d.status().message().find("t.rpt.json: detail detail.elements[0] on page 1, row 2 "
                                        "(record 2, kind K2): at offset 11: no rate for this kind"),
              std::string::npos)
        << d.status().message();
}

// The title could be blamed as well, since it takes 5 mm of the same page. The message has to name
// the detail band, and its 60 mm do not include the title.
TEST(LayoutCapabilities, TooTallDetailBandIsTheOneNamed) {
    MemoryRowSource rows = noteRows({{"K", "a"}});
    auto d = run("{" + kPage + R"(, "title": {"height": 5}, "detail": {"height": 60}})", rows);
    ASSERT_FALSE(d.isOk());
    EXPECT_NE(d.status().message().find("t.rpt.json: detail: with the page header and footer it "
                                        "does not fit the page (60 of 50 mm)"),
              std::string::npos)
        << d.status().message();
}

// The layout gives a bare file name and the message the full path, so images are looked up in the
// layout file's own folder.
TEST(LayoutCapabilities, MissingImageIsNamedBeforeAnyRow) {
    testing_support::TempDir dir;
    const std::string layout = dir.file("t.rpt.json");
    ASSERT_TRUE(
        testing_support::writeFile(layout, "{" + kPage + R"(, "detail": {"height": 10, "elements": [
        {"type": "image", "x": 0, "y": 0, "w": 10, "h": 10, "file": "logo.png"}]}})"));
    MemoryRowSource rows = noteRows({{"K", "a"}});
    RunInput in{layout, &rows, nullptr, nullptr, nullptr, {}, {}};
    auto d = layOutFile(in);
    ASSERT_FALSE(d.isOk());
    EXPECT_EQ(d.status().code(), StatusCode::NotFound);
    EXPECT_NE(d.status().message().find("detail.elements[0]: the image " + dir.file("logo.png") +
                                        " is not there"),
              std::string::npos)
        << d.status().message();
    // The cursor has not moved, so the image was missed before a row was read.
    EXPECT_TRUE(rows.atFirst());
    // A single "x" is enough for the layout to pass: at this stage the file has to exist, not to
    // be a readable image. The same input is used again, so the new file is all that changed.
    ASSERT_TRUE(testing_support::writeFile(dir.file("logo.png"), "x"));
    EXPECT_TRUE(layOutFile(in).isOk());
}

}  // namespace
}  // namespace go::report
