#pragma once
// The fonts of printed pages. Chinese text is printed with AR PL UMing TW or AR PL UKai TW, found
// through the system's font configuration by family: with these the PDF text layer holds exactly
// the printed characters (some other CJK faces make the PDF writer store common ideographs as
// Kangxi radicals), so no other face is ever used in their place. When the face a layout names
// is missing the other one prints; when both are missing the run is refused, naming the package.
//
// Big5 user-defined codes that the installation's character table maps print as that character
// from the report face. The others are decoded to the private-use area, and print from the
// installation's own font for them (userchars.ttf in the data directory, its glyphs at those
// private-use code points); a code that font has no glyph for prints as its code in a box.

#include <QFont>
#include <QRawFont>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/report_writer/document.h"

namespace go::report {

inline constexpr const char* kUserCharacterFontFile = "userchars.ttf";

class ReportFonts {
public:
    // Finds and loads every face that `doc` prints with, and the user-character font at
    // `userCharacterFont` when that file exists (empty: none). Invalid with the package to
    // install when no AR PL face is there, or when the user-character font cannot be read.
    static Result<ReportFonts> load(const Document& doc, const std::string& userCharacterFont);

    // The font for `spec` at a pixel size fitting `pxPerMm` device pixels per millimetre.
    QFont font(const FontSpec& spec, double pxPerMm) const;
    // The user-character font at the size of `spec`, when one is loaded.
    bool hasUserCharacterFont() const { return !m_userFamily.isEmpty(); }
    QFont userCharacterFont(const FontSpec& spec, double pxPerMm) const;
    // True when the user-character font has a glyph for private-use character `c`.
    bool hasGlyph(char16_t c) const;

    // The Big5 codes of the private-use characters in `doc` that print as a placeholder.
    std::vector<uint16_t> placeholders(const Document& doc) const;

private:
    std::map<std::string, QString> m_families;  // the family a layout names -> the one loaded
    QString m_userFamily;
    QRawFont m_userRaw;
};

// True for a character of the private-use area, where unmapped user-defined codes decode to.
inline bool isPrivateUse(char16_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}

// The Big5 code of private-use character `c`.
uint16_t big5CodeOf(char16_t c);

}  // namespace go::report
