#pragma once
// A laid-out report: pages of positioned items, every expression already evaluated. Painting
// (preview, printer, PDF) and the text run read this and never evaluate again.
// Positions are millimetres from the page's top left corner.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/report_writer/functions.h"
#include "platform/report_writer/layout.h"

namespace go::report {

enum class ItemKind { Text, Line, Box, Image };

struct PageItem {
    ItemKind kind = ItemKind::Text;
    double x = 0, y = 0, w = 0, h = 0;
    double x2 = 0, y2 = 0;           // line end
    std::vector<std::string> lines;  // text: Big5 bytes, one entry per printed line
    FontSpec font;
    Align align = Align::Left;
    double lineWidth = 0.25;
    std::string file;          // image: full path
    bool previewOnly = false;  // a form's background: shown in the preview, never printed
};

struct Page {
    int number = 0;
    std::vector<PageItem> items;
};

// A text that did not fit its element and was cut on a whole character: what printed and what
// the whole text was (Big5 bytes), where, and for which row.
struct CutText {
    int page = 0;
    uint32_t record = 0;  // 0: not a row's (a page header, or a source without numbers)
    std::string place;    // the band and element, e.g. "detail detail.elements[2]"
    std::string printed;
    std::string whole;
};

struct Document {
    double width = 210, height = 297;
    double offsetX = 0, offsetY = 0;  // mm the printer shifts everything by, for pre-printed forms
    std::vector<Page> pages;
    std::vector<CutText> cuts;     // in print order
    std::vector<RowWrite> writes;  // what the layout's functions asked to write, in order
};

// Height of one text line of a font in mm.
inline double lineHeightMm(const FontSpec& f) {
    return f.size * 25.4 / 72.0 * 1.25;
}
// Width in mm of one byte of Big5 text (half a Chinese character) in the font.
inline double byteWidthMm(const FontSpec& f) {
    return f.size * 25.4 / 72.0 / 2.0;
}

}  // namespace go::report
