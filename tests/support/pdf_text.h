#pragma once
// What a PDF file holds as text, read by poppler's pdftotext: the text of each page, and each
// word with its box, in millimetres from the page's top left corner.

#include <string>
#include <vector>

namespace go::testing_support {

// The text of every page (UTF-8, in the order pdftotext -raw reads it); empty when the file
// cannot be read.
std::vector<std::string> pdfPageTexts(const std::string& pdf);

struct PdfWord {
    int page = 0;                           // 1-based
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // mm
    std::string text;                       // UTF-8
};

// Every word of every page with its box (pdftotext -bbox).
std::vector<PdfWord> pdfWords(const std::string& pdf);

// True when `utf8` holds a code point of the Kangxi radicals or the CJK radicals supplement
// (U+2E80 .. U+2FFF), which some fonts put in a text layer in place of common ideographs.
bool hasRadicalCodePoint(const std::string& utf8);

}  // namespace go::testing_support
