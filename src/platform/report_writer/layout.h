#pragma once
// The layout model: what a layout file says, before its expressions are compiled.
// Lengths are millimetres; an element's place is relative to its band (or label), its font size
// in points. Bands have fixed heights, so where a row goes is known before the row is evaluated.
//
// File form (JSON, UTF-8), NAME.rpt.json:
//   { "page": {"size": "A4"|"A5"|"B5"|"letter", "width": mm, "height": mm,
//              "orientation": "portrait"|"landscape",
//              "margins": {"top","bottom","left","right"},
//              "offset": {"x", "y"}},   mm everything moves on paper (not in the preview)
//     "font": {"family", "size", "bold", "italic"},          default font of every element
//     "columns": N, "column_gap": mm,      the detail band in N columns, filled down then
//                                          across (no groups); its elements fit one column
//     "rows_per_page": N | "NAME",         detail rows per page, 0 = as fit; a name reads the
//                                          count from that named value when the run starts
//     "title", "page_header", "detail", "page_footer", "summary": BAND,
//     "groups": [{"name", "expr", "new_page": bool, "repeat_header": bool,
//                 "header": BAND, "footer": BAND}, ...] }
// NAME.lbl.json: "page" and "font" as above, and
//     "label": {"width", "height", "columns", "rows", "gap_x", "gap_y"}, "elements": [ELEMENT]
// BAND: {"height": mm, "elements": [ELEMENT]}
// ELEMENT: {"type": "text"|"field"|"line"|"box"|"image", "x", "y", "w", "h",
//           "text" (text), "expr", "format" (field), "align": "left"|"center"|"right",
//           "wrap": bool (lines broken on whole characters and the band grows to hold them;
//                   otherwise one line, cut on a whole character and reported when too long),
//           "when": a logical expression; the element prints only where it holds,
//           "vertical": bool (characters one under the other, centred; cut and reported when
//                   they do not fit down),
//           "font": {...}, "x2", "y2" (line end), "line_width" (line, box), "file" (image),
//           "preview_only": bool (shown in the preview, never printed: a form's background)}

#include <string>
#include <vector>

namespace go::report {

inline constexpr const char* kDefaultFontFamily = "AR PL UMing TW";

enum class Align { Left, Center, Right };
enum class ElementKind { Text, Field, Line, Box, Image };
enum class LayoutKind { Report, Labels };

struct FontSpec {
    std::string family = kDefaultFontFamily;
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
};

struct Element {
    ElementKind kind = ElementKind::Text;
    double x = 0, y = 0, w = 0, h = 0;
    double x2 = 0, y2 = 0;  // line end
    std::string text;       // text element: Big5 bytes
    std::string expr;       // field: the expression as written
    std::string format;     // field: see format.h
    Align align = Align::Left;
    bool wrap = false;
    bool vertical = false;  // one character under the other, top to bottom (envelopes)
    std::string when;       // the condition the element prints under, empty: always
    FontSpec font;
    double lineWidth = 0.25;   // mm
    std::string file;          // image: path relative to the layout's folder
    bool previewOnly = false;  // shown in the preview only (a pre-printed form's background)
    std::string place;         // where in the file, e.g. "detail.elements[2]"
};

struct Band {
    bool present = false;
    double height = 0;
    std::vector<Element> elements;
    std::string place;
};

struct Group {
    std::string name;
    std::string expr;
    bool newPage = false;
    bool repeatHeader =
        false;  // the header prints again at the top of each page the group goes on to
    Band header;
    Band footer;
    std::string place;
};

struct PageSetup {
    double width = 210, height = 297;
    double offsetX = 0, offsetY = 0;  // the printer's shift, for pre-printed forms
    double top = 15, bottom = 15, left = 15, right = 15;
    double contentWidth() const { return width - left - right; }
    double contentHeight() const { return height - top - bottom; }
};

struct LabelGrid {
    double width = 0, height = 0;
    int columns = 1, rows = 1;
    double gapX = 0, gapY = 0;
};

struct Layout {
    std::string file;  // the file name, for messages
    std::string folder;
    LayoutKind kind = LayoutKind::Report;
    PageSetup page;
    FontSpec font;
    int rowsPerPage = 0;
    std::string rowsPerPageName;  // the named value the count comes from, if any
    int columns = 1;              // detail rows snake down one column, then the next
    double columnGap = 0;         // mm between columns
    Band title, pageHeader, detail, pageFooter, summary;
    std::vector<Group> groups;
    LabelGrid label;
    Band labelBand;  // the elements of one label
};

}  // namespace go::report
