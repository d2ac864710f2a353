/*
 * Turns the font families a laid-out document names into loaded Qt fonts, and tells which
 * user-defined characters have no glyph to print with. load() gathers the families of the text
 * items, makes each one or its substitute known to Qt, and fills the family map and the
 * user-character font; the other methods only read that state. Sizes come out in device pixels
 * worked out from the caller's pixels per millimetre, so one document can be painted at different
 * scales.
 */
#include "platform/report_writer/report_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <cmath>
#include <set>

#include "platform/report_writer/font_lookup.h"
#include "platform/text/cp950.h"

namespace go::report {
namespace {

constexpr const char* kMing = "AR PL UMing TW";
constexpr const char* kKai = "AR PL UKai TW";

// Makes `family` known to Qt from the file fontconfig names for it; false when it has none.
bool loadFamily(const std::string& family) {
    // The file lookup comes first, so a family Qt already lists still counts as missing when no
    // file is found for it. Qt is asked again at the end because adding a file does not prove that
    // it provides a family of this name.
    const QString name = QString::fromStdString(family);
    const std::string file = findFontFile(family);
    if (file.empty()) return false;
    if (QFontDatabase::families().contains(name)) return true;
    QFontDatabase::addApplicationFont(QString::fromStdString(file));
    return QFontDatabase::families().contains(name);
}

std::string packageOf(const std::string& family) {
    return family == kKai ? "fonts-arphic-ukai" : "fonts-arphic-uming";
}

int pixelSize(const FontSpec& spec, double pxPerMm) {
    // A point is 25.4 / 72 mm: size 12 at 10 pixels per mm is 42.33, so 42 pixels. The floor of 1
    // is there because Qt refuses a pixel size of zero or less.
    return std::max(1, static_cast<int>(std::lround(spec.size * 25.4 / 72.0 * pxPerMm)));
}

}  // namespace

uint16_t big5CodeOf(char16_t c) {
    const std::string b = text::encodeWithoutUserCharacters(std::u16string(1, c));
    // Anything that does not encode to two bytes gives 0. The casts stop bytes above 0x7F from
    // being sign-extended where char is signed; bytes A4 and 40 give 0xA440.
    if (b.size() != 2) return 0;
    return static_cast<uint16_t>(static_cast<unsigned char>(b[0]) << 8 |
                                 static_cast<unsigned char>(b[1]));
}

Result<ReportFonts> ReportFonts::load(const Document& doc, const std::string& userCharacterFont) {
    ReportFonts fonts;
    std::set<std::string> wanted;
    for (const Page& p : doc.pages)
        for (const PageItem& item : p.items)
            if (item.kind == ItemKind::Text) wanted.insert(item.font.family);
    for (const std::string& family : wanted) {
        // Every family other than kKai, unknown names included, falls back to kKai; kKai falls
        // back to kMing.
        const std::string other = family == kKai ? kMing : kKai;
        if (loadFamily(family)) {
            fonts.m_families[family] = QString::fromStdString(family);
        } else if (loadFamily(other)) {
            // The key stays the name the layout uses, so font() finds the substitute without
            // knowing that one was made.
            fonts.m_families[family] = QString::fromStdString(other);
        } else {
            return invalid("the report font \"" + family + "\" is not installed (nor \"" + other +
                           "\"): install the package " + packageOf(family) + " and print again");
        }
    }
    // A path with no file behind it is no fault: m_userFamily stays empty and hasGlyph() is false
    // for every character.
    if (!userCharacterFont.empty() && QFile::exists(QString::fromStdString(userCharacterFont))) {
        const QString path = QString::fromStdString(userCharacterFont);
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families =
            id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return invalid(userCharacterFont +
                           ": the font of the user-defined characters cannot be read");
        fonts.m_userFamily = families.front();
        // The raw font only answers which characters have glyphs, so its size of 12 does not
        // affect printing.
        fonts.m_userRaw = QRawFont(path, 12);
    }
    return fonts;
}

QFont ReportFonts::font(const FontSpec& spec, double pxPerMm) const {
    auto it = m_families.find(spec.family);
    const QString family =
        it != m_families.end() ? it->second : QString::fromStdString(spec.family);
    QFont f(family);
    f.setFamilies({family});
    f.setPixelSize(pixelSize(spec, pxPerMm));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    // Without pair kerning, a character's advance does not depend on its neighbour.
    f.setKerning(false);
    return f;
}

QFont ReportFonts::userCharacterFont(const FontSpec& spec, double pxPerMm) const {
    QFont f(m_userFamily);
    f.setFamilies({m_userFamily});
    f.setPixelSize(pixelSize(spec, pxPerMm));
    return f;
}

bool ReportFonts::hasGlyph(char16_t c) const {
    return m_userRaw.isValid() && m_userRaw.supportsCharacter(QChar(c));
}

std::vector<uint16_t> ReportFonts::placeholders(const Document& doc) const {
    // The set drops repeats and returns the codes in ascending order.
    std::set<uint16_t> codes;
    for (const Page& p : doc.pages)
        for (const PageItem& item : p.items)
            for (const std::string& line : item.lines)
                for (char16_t c : text::decode(line))
                    if (isPrivateUse(c) && !hasGlyph(c)) codes.insert(big5CodeOf(c));
    return {codes.begin(), codes.end()};
}

}  // namespace go::report
