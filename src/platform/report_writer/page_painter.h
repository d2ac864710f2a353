#pragma once
// Paints one laid-out page onto any Qt paint device (screen image, printer, PDF writer). Nothing
// is evaluated here: the page's items are drawn as they were laid out, with the fonts found for
// the run.

#include <QPainter>

#include "platform/report_writer/document.h"
#include "platform/report_writer/report_font.h"

namespace go::report {

// How the page is painted: on paper, or in the preview, where a form's background shows.
enum class PaintTarget { Paper, Preview };

// Paints `page` with `pxPerMm` device pixels per millimetre, the page's top left corner at the
// painter's origin. Text is clipped to its element's box. On paper everything moves by the
// offsets (mm) and what is for the preview only is left out.
void paintPage(QPainter& painter, const Page& page, double pxPerMm, const ReportFonts& fonts,
               PaintTarget target = PaintTarget::Paper, double offsetX = 0, double offsetY = 0);

}  // namespace go::report
