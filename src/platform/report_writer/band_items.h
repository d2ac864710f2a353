#pragma once
// How one element of a band becomes a page item, and the room a text element has.

#include <cstddef>
#include <string>

#include "platform/report_writer/document.h"
#include "platform/report_writer/layout.h"
#include "platform/report_writer/text_fit.h"

namespace go::report {

// The item of `e` with its band's top left corner at (x, y): geometry, font and, for an image,
// its full path (`folder` is the layout's); text lines are left to the caller.
PageItem itemAt(const Element& e, double x, double y, const std::string& folder);

// In a band that grew by `extra` mm, rules and boxes on its bottom edge go down with it: a line
// there moves (or, standing on it, lengthens) and a box reaching it gets taller.
void stretch(PageItem& item, const Element& e, double bandHeight, double extra);

// The Big5 bytes one line of `e` holds.
size_t capacityOf(const Element& e);

// The lines of `font` that fit a height of `mm` (at least one).
size_t linesIn(double mm, const FontSpec& font);

}  // namespace go::report
