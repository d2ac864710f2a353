/*
 * Checks what a good layout turns into and which place a bad one is blamed on. Parsing needs just
 * the JSON text and a file name, and finds faults of syntax, missing or unknown entries and sizes
 * that do not fit. Names, scopes and formats are judged later, when the parsed layout is compiled
 * against a column list and a function registry, so those tests first require that parsing
 * succeeds. Fault messages give the file, then the path inside the JSON, then the reason.
 */
#include "platform/report_writer/layout_file.h"

#include <gtest/gtest.h>

#include "platform/report_writer/compiled_layout.h"

namespace go::report {
namespace {

TEST(LayoutFile, ReadsAReport) {
    auto l = parseLayout(R"({
        "page": {"size": "A4", "orientation": "landscape", "margins": {"left": 20}},
        "font": {"size": 11},
        "rows_per_page": 26,
        "page_header": {"height": 10, "elements": [
            {"type": "text", "x": 0, "y": 0, "w": 60, "h": 8, "text": "會員名冊",
             "align": "center", "font": {"size": 16, "bold": true}}]},
        "groups": [{"name": "kind", "expr": "kind", "new_page": true,
                    "header": {"height": 6}}],
        "detail": {"height": 6, "elements": [
            {"type": "field", "x": 0, "y": 0, "w": 30, "h": 6, "expr": "money",
             "format": "#,##0", "align": "right"},
            {"type": "line", "x": 0, "y": 6, "x2": 200, "y2": 6}]}
    })",
                         "dir/ikindrpt.rpt.json");
    ASSERT_TRUE(l.isOk()) << l.status().message();
    EXPECT_EQ(l->kind, LayoutKind::Report);
    // The folder is the part of the given path before the file name.
    EXPECT_EQ(l->folder, "dir");
    // A4 is 210 by 297 mm; landscape swaps the sides, so the width is 297.
    EXPECT_DOUBLE_EQ(l->page.width, 297);
    EXPECT_DOUBLE_EQ(l->page.left, 20);
    EXPECT_EQ(l->rowsPerPage, 26);
    ASSERT_EQ(l->groups.size(), 1u);
    EXPECT_TRUE(l->groups[0].newPage);
    // Font settings are merged one by one: the title sets its own size and bold, and since neither
    // it nor the layout names a family, it gets the default one.
    const Element& title = l->pageHeader.elements[0];
    EXPECT_TRUE(title.font.bold);
    EXPECT_DOUBLE_EQ(title.font.size, 16);
    EXPECT_EQ(title.font.family, "AR PL UMing TW");
    // The JSON is UTF-8, but text is held as Big5 after parsing: four characters, eight bytes.
    EXPECT_EQ(title.text, "\xB7\x7C\xAD\xFB\xA6\x57\xA5\x55");  // Big5 of 會員名冊
    // This field has no font entry, so it takes the size 11 set for the whole layout.
    EXPECT_DOUBLE_EQ(l->detail.elements[0].font.size, 11);
    EXPECT_EQ(l->detail.elements[1].kind, ElementKind::Line);
}

TEST(LayoutFile, EachFaultNamesTheFileAndThePlace) {
    // The sizes are chosen to fail narrowly against a portrait A4 page with 180 by 267 mm inside
    // the default margins. Across: 170 + 20 = 190 mm, and three labels of 70 mm with two gaps of 5
    // mm make 220 mm. Down: 200 + 70 = 270 mm, and a 40 mm header with 26 rows of 9 mm makes 274
    // mm.
    struct Case {
        const char* file;
        const char* json;
        // Looked for inside the whole message, so an entry may stop after the path where the
        // wording of the reason is not being tested.
        const char* message;
    } cases[] = {
        {"a.rpt.json", "{\n  \"detail\": {\"height\": 5,\n}",
         "a.rpt.json: line 3, column 2: not valid JSON"},
        {"a.rpt.json", "[1]", "a.rpt.json: (top): the layout must be an object"},
        {"a.rpt.json", R"({"page": {}})", "a.rpt.json: detail: a report needs a detail band"},
        {"a.rpt.json", R"({"detail": {"height": 5}, "colour": 1})",
         "a.rpt.json: colour: unknown entry"},
        {"a.rpt.json", R"({"detail": {"elements": []}})",
         "a.rpt.json: detail.height: a band needs a height"},
        {"a.rpt.json", R"({"detail": {"height": 5, "elements": [{"type": "circle"}]}})",
         "a.rpt.json: detail.elements[0].type:"},
        {"a.rpt.json",
         R"({"detail": {"height": 5, "elements": [{"type": "field", "w": 5, "h": 5}]}})",
         "a.rpt.json: detail.elements[0].expr: a field needs an expression"},
        {"a.rpt.json",
         R"({"detail": {"height": 5, "elements": [{"type": "text", "x": 170, "w": 20, "h": 5}]}})",
         "a.rpt.json: detail.elements[0]: ends at 190 mm, beyond the width 180 mm"},
        {"a.rpt.json",
         R"({"detail": {"height": 5, "elements": [{"type": "text", "w": 20, "h": 6}]}})",
         "a.rpt.json: detail.elements[0]: ends at 6 mm, below the band height 5 mm"},
        {"a.rpt.json", R"({"page_header": {"height": 200}, "detail": {"height": 70}})",
         "a.rpt.json: detail: with the page header and footer it does not fit the page"},
        {"a.rpt.json",
         R"({"rows_per_page": 26, "page_header": {"height": 40}, "detail": {"height": 9}})",
         "a.rpt.json: rows_per_page: 26 detail rows with headers need 274 mm, the page has 267 mm"},
        {"a.rpt.json",
         R"({"detail": {"height": 5, "elements": [{"type": "text", "w": 5, "h": 5, "font": {"family": "Noto Sans CJK TC"}}]}})",
         "a.rpt.json: detail.elements[0].font.family:"},
        {"a.rpt.json", R"({"page": {"size": "Z9"}, "detail": {"height": 5}})",
         "a.rpt.json: page.size: unknown size"},
        {"a.rpt.json", R"({"groups": [{"name": "g"}], "detail": {"height": 5}})",
         "a.rpt.json: groups[0].expr: a group needs an expression"},
        {"b.lbl.json", R"({"elements": []})", "b.lbl.json: label: a label layout needs"},
        {"b.lbl.json",
         R"({"label": {"width": 70, "height": 30, "columns": 3, "rows": 2, "gap_x": 5}})",
         "b.lbl.json: label: the columns need 220 mm, the page has 180 mm"},
        {"b.lbl.json",
         R"({"label": {"width": 60, "height": 30, "columns": 3, "rows": 2}, "elements": [{"type": "box", "w": 61, "h": 5}]})",
         "b.lbl.json: elements[0]: ends at 61 mm, beyond the width 60 mm"},
    };
    for (const auto& c : cases) {
        auto l = parseLayout(c.json, c.file);
        // Stops the test on a layout that parses, since there would be no message to look at
        // below.
        ASSERT_FALSE(l.isOk()) << c.json;
        EXPECT_NE(l.status().message().find(c.message), std::string::npos)
            << c.json << "\ngave: " << l.status().message();
    }
}

// Each of these layouts parses, so the fault has to come from compiling. The offset counts from 0
// within the expression and points at the unknown name, not at the start of the JSON.
TEST(LayoutFile, CompilingNamesTheElementOfAnUnknownName) {
    struct Case {
        const char* expr;
        const char* message;
    } cases[] = {
        {"nmae",
         "r.rpt.json: detail.elements[0].expr: at offset 0: unknown column or variable 'nmae'"},
        {"tyear9 + 1",
         "r.rpt.json: detail.elements[0].expr: at offset 0: unknown column or variable 'tyear9'"},
        {"rpt_no(page())",
         "r.rpt.json: detail.elements[0].expr: at offset 0: unknown function 'rpt_no'"},
        {"sum(in1, 'week')", "the scope is \"group\", \"page\" or \"report\""},
    };
    // sum(in1, 'week') names a real column, so it gets past the name lookup and fails on its
    // scope.
    const std::vector<Column> columns = {{"name", ColumnType::Text, 10},
                                         {"in1", ColumnType::Number, 8}};
    for (const auto& c : cases) {
        const std::string json =
            std::string(
                R"({"detail": {"height": 5, "elements": [{"type": "field", "w": 20, "h": 5, "expr": ")") +
            c.expr + R"("}]}})";
        auto l = parseLayout(json, "r.rpt.json");
        ASSERT_TRUE(l.isOk()) << l.status().message();
        // Moves the layout away, which is why each case parses its own.
        auto compiled = compileLayout(std::move(*l), columns, NamedValues(), FunctionRegistry());
        ASSERT_FALSE(compiled.isOk()) << c.expr;
        EXPECT_NE(compiled.status().message().find(c.message), std::string::npos)
            << compiled.status().message();
    }
    // The expression is a known number column, leaving the format as the one thing to refuse; the
    // path must then end in .format and not in .expr.
    auto l = parseLayout(
        R"({"detail": {"height": 5, "elements": [{"type": "field", "w": 20, "h": 5, "expr": "in1", "format": "#.#"}]}})",
        "r.rpt.json");
    ASSERT_TRUE(l.isOk());
    auto compiled = compileLayout(std::move(*l), columns, NamedValues(), FunctionRegistry());
    ASSERT_FALSE(compiled.isOk());
    EXPECT_EQ(compiled.status().message(),
              "r.rpt.json: detail.elements[0].format: unknown format \"#.#\"");
}

// A missing file has its own status code, so a caller can tell it from a layout that is there but
// faulty.
TEST(LayoutFile, MissingFileIsNotFound) {
    auto l = loadLayout(FileSystem::real(), "/nonexistent/x.rpt.json");
    EXPECT_EQ(l.status().code(), StatusCode::NotFound);
}

}  // namespace
}  // namespace go::report
