/*
 * Lays the text items of each page onto a character grid: lines are gathered into rows by height,
 * the pieces of a row are sorted by column, and each row becomes one padded line. The pieces point
 * into the document's own strings, so the document must not change while a page is assembled.
 */
#include "platform/report_writer/text_output.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace go::report {
namespace {

// One printed line of text at a row and byte column.
struct Piece {
    size_t column;
    const std::string* text;
};

void put(std::string& line, size_t column, const std::string& text) {
    if (line.size() < column) line.resize(column, ' ');
    if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
    line.replace(column, text.size(), text);
}

}  // namespace

std::string pagesAsText(const Document& doc, int fromPage, int toPage, double leftMargin) {
    std::string out;
    for (const Page& page : doc.pages) {
        if (page.number < fromPage || page.number > toPage) continue;
        // Rows keyed by their position in half millimetres, so items of one band row join.
        std::map<long, std::vector<Piece>> rows;
        for (const PageItem& item : page.items) {
            if (item.kind != ItemKind::Text) continue;
            const double bw = byteWidthMm(item.font);
            const double lh = lineHeightMm(item.font);
            for (size_t i = 0; i < item.lines.size(); ++i) {
                const std::string& t = item.lines[i];
                double x = item.x - leftMargin;
                // Each byte takes one half-width cell: 4 bytes at 2 mm in an element 20 mm wide
                // start 12 mm from its left edge.
                if (item.align == Align::Right) x += item.w - static_cast<double>(t.size()) * bw;
                if (item.align == Align::Center)
                    x += (item.w - static_cast<double>(t.size()) * bw) / 2;
                // Heights of 10.1 and 10.2 mm double to 20.2 and 20.4 and both round to row 20, so
                // they share a line.
                const long row = std::lround((item.y + static_cast<double>(i) * lh) * 2);
                // Text that begins left of the margin goes to column 0, since a negative column
                // would wrap to a huge size_t.
                const size_t col = static_cast<size_t>(std::max(0L, std::lround(x / bw)));
                rows[row].push_back({col, &t});
            }
        }
        if (!out.empty()) out += '\f';
        // The map walks its keys in ascending order, which gives the rows from top to bottom.
        for (auto& [row, pieces] : rows) {
            std::sort(pieces.begin(), pieces.end(),
                      [](const Piece& a, const Piece& b) { return a.column < b.column; });
            std::string line;
            for (const Piece& p : pieces) {
                // A piece that would overwrite the one before it follows it after a blank.
                put(line, p.column < line.size() ? line.size() + 1 : p.column, *p.text);
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out += line;
            out += '\n';
        }
    }
    return out;
}

Status writeTextPages(FileSystem& fs, const Document& doc, int fromPage, int toPage,
                      double leftMargin, const std::string& path) {
    return writeFileAtomically(fs, path, pagesAsText(doc, fromPage, toPage, leftMargin));
}

}  // namespace go::report
