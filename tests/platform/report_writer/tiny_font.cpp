/*
 * Builds a small TrueType font in memory and returns its bytes. Each table is written big-endian
 * into its own buffer and stored in a map under its four-letter tag; a last pass over the map
 * writes the table directory and appends the padded tables. One glyph order ties the tables
 * together: glyph 0 is the empty .notdef and glyph i + 1 is the square of the i-th sorted code
 * point, so loca, hmtx and cmap have to follow it.
 */
#include "tests/platform/report_writer/tiny_font.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace go::testing_support {
namespace {

class Bytes {
public:
    // Only the low 16 bits are kept, high byte first; -200 cast to uint16_t goes in as FF 38.
    Bytes& u16(uint32_t v) {
        s += static_cast<char>((v >> 8) & 0xFF);
        s += static_cast<char>(v & 0xFF);
        return *this;
    }
    Bytes& u32(uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
    Bytes& raw(const std::string& r) {
        s += r;
        return *this;
    }
    std::string s;
};

// Adds the table up as big-endian 32-bit words, wrapping modulo 2^32. The text is taken by value,
// so the zeros that complete the last word stay out of the caller's data.
uint32_t checksum(std::string t) {
    while (t.size() % 4) t += '\0';
    uint32_t sum = 0;
    for (size_t i = 0; i < t.size(); i += 4)
        sum += static_cast<uint32_t>(static_cast<unsigned char>(t[i])) << 24 |
               static_cast<uint32_t>(static_cast<unsigned char>(t[i + 1])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(t[i + 2])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(t[i + 3]));
    return sum;
}

std::string utf16be(const std::string& ascii) {
    std::string out;
    for (char c : ascii) out += std::string(1, '\0') + c;
    return out;
}

}  // namespace

std::string squareGlyphFont(const std::string& family, const std::vector<char16_t>& codePoints) {
    std::vector<char16_t> cps(codePoints);
    std::sort(cps.begin(), cps.end());
    const uint32_t glyphs = static_cast<uint32_t>(cps.size()) + 1;  // .notdef first
    std::map<std::string, std::string> t;

    Bytes square;  // one contour: (100,0) (100,700) (800,700) (800,0)
    square.u16(1).u16(100).u16(0).u16(800).u16(700).u16(3).u16(0);
    // Flag 01 marks a point on the curve whose x and y steps take two bytes each; the steps below
    // are relative to the previous point.
    square.raw(std::string(4, '\x01'));
    for (int dx : {100, 0, 700, 0}) square.u16(static_cast<uint16_t>(dx));
    for (int dy : {0, 700, 0, -700}) square.u16(static_cast<uint16_t>(dy));
    Bytes glyf, loca;
    loca.u16(0).u16(0);  // .notdef is empty
    for (size_t i = 0; i < cps.size(); ++i) {
        glyf.raw(square.s);
        // Short loca entries hold half the byte offset. A square takes 34 bytes, so two of them
        // give 0, 0, 17, 34, the last entry marking the end of the data.
        loca.u16(static_cast<uint32_t>(glyf.s.size() / 2));
    }
    t["glyf"] = glyf.s;
    t["loca"] = loca.s;

    Bytes head;
    head.u32(0x00010000).u32(0x00010000).u32(0).u32(0x5F0F3CF5).u16(0x000B).u16(1000);
    head.u32(0).u32(0).u32(0).u32(0);
    head.u16(100).u16(0).u16(800).u16(700).u16(0).u16(8).u16(2).u16(0).u16(0);
    t["head"] = head.s;

    Bytes hhea;
    hhea.u32(0x00010000).u16(800).u16(static_cast<uint16_t>(-200)).u16(0).u16(1000);
    hhea.u16(0).u16(0).u16(800).u16(1).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0);
    hhea.u16(0).u16(glyphs);
    t["hhea"] = hhea.s;

    Bytes hmtx;
    hmtx.u16(1000).u16(0);
    for (size_t i = 0; i < cps.size(); ++i) hmtx.u16(1000).u16(100);
    t["hmtx"] = hmtx.s;

    Bytes maxp;
    maxp.u32(0x00010000).u16(glyphs).u16(4).u16(1).u16(0).u16(0).u16(2);
    for (int i = 0; i < 9; ++i) maxp.u16(0);
    t["maxp"] = maxp.s;

    // cmap format 4: a segment for each code point, and the closing 0xFFFF one.
    const uint32_t segs = static_cast<uint32_t>(cps.size()) + 1;
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= segs) power *= 2, ++log2;
    Bytes sub;
    // The length is 16 fixed bytes plus 8 per segment. Two code points make 3 segments: power 2,
    // log2 1, search range 4, range shift 2.
    sub.u16(4).u16(16 + 8 * segs).u16(0).u16(segs * 2).u16(power * 2).u16(log2);
    sub.u16(segs * 2 - power * 2);
    for (char16_t c : cps) sub.u16(c);
    sub.u16(0xFFFF).u16(0);
    for (char16_t c : cps) sub.u16(c);
    sub.u16(0xFFFF);
    // The delta is added to the code modulo 65536 to get the glyph: for E000 as the first code it
    // is 2001, and the sum 10001 wraps to glyph 1.
    for (size_t i = 0; i < cps.size(); ++i)
        sub.u16((static_cast<uint32_t>(i) + 1 - cps[i]) & 0xFFFF);
    sub.u16(1);
    for (uint32_t i = 0; i < segs; ++i) sub.u16(0);
    Bytes cmap;
    cmap.u16(0).u16(1).u16(3).u16(1).u32(12).raw(sub.s);
    t["cmap"] = cmap.s;

    const std::pair<uint16_t, std::string> names[] = {
        {1, family}, {2, "Regular"}, {4, family}, {6, "GoTestFont"}};
    Bytes name, strings;
    // The strings start after the 6-byte header and four 12-byte records; the count and this
    // offset must change along with the names array.
    name.u16(0).u16(4).u16(6 + 12 * 4);
    for (const auto& [id, text] : names) {
        const std::string u = utf16be(text);
        name.u16(3).u16(1).u16(0x0409).u16(id).u16(static_cast<uint32_t>(u.size()));
        name.u16(static_cast<uint32_t>(strings.s.size()));
        strings.raw(u);
    }
    t["name"] = name.s + strings.s;

    Bytes post;
    post.u32(0x00030000).u32(0).u16(static_cast<uint16_t>(-100)).u16(50);
    for (int i = 0; i < 5; ++i) post.u32(0);
    t["post"] = post.s;

    const uint32_t n = static_cast<uint32_t>(t.size());
    uint32_t power2 = 1, log22 = 0;
    while (power2 * 2 <= n) power2 *= 2, ++log22;
    Bytes font;
    font.u32(0x00010000).u16(n).u16(power2 * 16).u16(log22).u16(n * 16 - power2 * 16);
    uint32_t offset = 12 + 16 * n;
    std::string body;
    for (const auto& [tag, data] : t) {  // std::map keeps the tags sorted
        // The directory records the unpadded length, while offsets advance by the padded one,
        // which keeps each table on a 4-byte boundary.
        font.raw(tag).u32(checksum(data)).u32(offset).u32(static_cast<uint32_t>(data.size()));
        std::string padded = data;
        while (padded.size() % 4) padded += '\0';
        body += padded;
        offset += static_cast<uint32_t>(padded.size());
    }
    return font.s + body;
}

}  // namespace go::testing_support
