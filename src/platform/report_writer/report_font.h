#pragma once
// The fonts of printed pages. Chinese text is printed with AR PL UMing TW (or UKai TW), chosen
// by family name and loaded from its file when the font database does not list it: with these,
// the PDF text layer holds exactly the printed characters (some other CJK fonts make the PDF
// writer store common ideographs as Kangxi radicals).

#include <QFont>

#include "platform/report_writer/layout.h"

namespace go::report {

// True when the family of `spec` is installed (after trying to load it from its usual file).
bool reportFontAvailable(const FontSpec& spec);

// The font for `spec` at a pixel size fitting `pxPerMm` device pixels per millimetre.
QFont reportFont(const FontSpec& spec, double pxPerMm);

}  // namespace go::report
