#pragma once
// Paints one laid-out page onto any Qt paint device (screen image, printer, PDF writer). Nothing
// is evaluated here: the page's items are drawn as they were laid out.

#include <QPainter>

#include "platform/report_writer/document.h"

namespace go::report {

// Paints `page` with `pxPerMm` device pixels per millimetre, the page's top left corner at the
// painter's origin. Text is clipped to its element's box.
void paintPage(QPainter& painter, const Page& page, double pxPerMm);

}  // namespace go::report
