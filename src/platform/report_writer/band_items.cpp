/*
 * Turns layout elements into page items and works out how much text fits. An item is first placed
 * by its band's corner and may then be stretched when the band grew. Measures are in millimetres.
 */
#include "platform/report_writer/band_items.h"

#include "platform/base/file_system.h"

#include <algorithm>
#include <cmath>

namespace go::report {

PageItem itemAt(const Element& e, double x, double y, const std::string& folder) {
    PageItem item;
    item.x = x + e.x;
    item.y = y + e.y;
    item.w = e.w;
    item.h = e.h;
    item.font = e.font;
    item.align = e.align;
    item.lineWidth = e.lineWidth;
    item.previewOnly = e.previewOnly;
    switch (e.kind) {
        case ElementKind::Line:
            item.kind = ItemKind::Line;
            item.x2 = x + e.x2;
            item.y2 = y + e.y2;
            break;
        case ElementKind::Box:
            item.kind = ItemKind::Box;
            break;
        case ElementKind::Image:
            item.kind = ItemKind::Image;
            item.file = isAbsolutePath(e.file) ? e.file : joinPath(folder, e.file);
            break;
        case ElementKind::Text:
        case ElementKind::Field:
            item.kind = ItemKind::Text;
            break;
    }
    return item;
}

void stretch(PageItem& item, const Element& e, double bandHeight, double extra) {
    if (extra <= 0) return;
    // Compares the element's own position inside the band, with 0.01 mm of tolerance for rounding.
    // A vertical line with only its lower end on the edge gets longer; a horizontal one there
    // moves at both ends.
    auto onEdge = [&](double y) { return std::fabs(y - bandHeight) < 0.01; };
    if (item.kind == ItemKind::Line) {
        if (onEdge(e.y)) item.y += extra;
        if (onEdge(e.y2)) item.y2 += extra;
    } else if (item.kind == ItemKind::Box && onEdge(e.y + e.h)) {
        item.h += extra;
    }
}

size_t capacityOf(const Element& e) {
    if (e.vertical) return 2;  // one character a line, whatever the width
    // The small addition keeps a quotient such as 19.99999 from being cut to 19 when 20 bytes fit.
    return static_cast<size_t>(std::floor(e.w / byteWidthMm(e.font) + 0.001));
}

size_t linesIn(double mm, const FontSpec& font) {
    return std::max<size_t>(1, static_cast<size_t>(std::floor(mm / lineHeightMm(font) + 0.001)));
}

}  // namespace go::report
