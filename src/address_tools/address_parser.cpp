/*
 * Splits a Big5 address into city, area, road, lane, alley, numbers and floor, and measures or
 * joins such parts again. parseAddress keeps the text not yet assigned in one string, and each
 * helper cuts out of it what it takes, so the order of the steps decides the result. Lane, alley
 * and house number are stored without their markers, while city, area and road keep theirs.
 * joinedAddress puts the missing markers back and uses the uncut copy in tmp to choose the
 * sub-number's separator.
 */
#include "address_tools/address_parser.h"

#include <algorithm>
#include <vector>

#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"
#include "platform/text/cp950.h"

namespace go::address_tools {
namespace {

constexpr size_t npos = std::string_view::npos;

// The markers in Big5, made once.
struct Markers {
    std::string taipei = text::encodeFromUtf8("台北市");
    std::string kaohsiung = text::encodeFromUtf8("高雄市");
    std::string county = text::encodeFromUtf8("縣");
    std::string district = text::encodeFromUtf8("區");
    // The order counts: parseAddress tries these one after another and stops at the first one
    // found, wherever it stands in the text.
    std::vector<std::string> areas = {text::encodeFromUtf8("鄉"), text::encodeFromUtf8("市"),
                                      text::encodeFromUtf8("鎮"), district};
    std::vector<std::string> roads = {text::encodeFromUtf8("鄰"), text::encodeFromUtf8("村"),
                                      text::encodeFromUtf8("街"), text::encodeFromUtf8("段"),
                                      text::encodeFromUtf8("路"), text::encodeFromUtf8("份"),
                                      text::encodeFromUtf8("棟")};
    std::string lane = text::encodeFromUtf8("巷");
    std::string alley = text::encodeFromUtf8("弄");
    std::string sub = text::encodeFromUtf8("之");
    std::string dash = "-";
    std::string house = text::encodeFromUtf8("號");
    std::string room = text::encodeFromUtf8("室");
    std::string box = text::encodeFromUtf8("信箱");
};

// Built on the first call, so the encoding is done once and does not depend on the order in which
// statics of other files are made.
const Markers& markers() {
    static const Markers kMarkers;
    return kMarkers;
}

// When `marker` stands in `work` on a character position: the text up to and including it (or
// before it, without `keepMarker`), and `work` becomes the rest after it.
std::optional<std::string> takeThrough(std::string& work, const std::string& marker,
                                       bool keepMarker = true) {
    // Without keepMarker the marker is in neither result: "5巷7號" cut at 巷 gives "5" and leaves
    // "7號". When nothing is found, work is unchanged.
    const size_t at = text::findChars(work, marker);
    if (at == npos) return std::nullopt;
    std::string head = work.substr(0, keepMarker ? at + marker.size() : at);
    work.erase(0, at + marker.size());
    return head;
}

// The position of the first ASCII digit of `s` that stands on a character position, or its size.
size_t firstDigit(std::string_view s) {
    // Steps over two-byte characters whole. A lead byte at the very end moves i past the size,
    // which just ends the loop.
    for (size_t i = 0; i < s.size();
         i += text::isLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1)
        if (s[i] >= '0' && s[i] <= '9') return i;
    return s.size();
}

// The sub-number behind `marker`: the digits that directly follow it go to `no1`, and the marker
// and those digits are cut out of `work`. False when the marker is not there.
bool takeSubNumber(std::string& work, const std::string& marker, std::string& no1) {
    const size_t at = text::findChars(work, marker);
    if (at == npos) return false;
    size_t end = at + marker.size();
    while (end < work.size() && work[end] >= '0' && work[end] <= '9') ++end;
    // From "12之3號" this takes "3" and leaves "12號". A marker with no digit behind it is still cut
    // out, and no1 becomes empty.
    no1 = work.substr(at + marker.size(), end - at - marker.size());
    work.erase(at, end - at);
    return true;
}

// Going byte by byte is sound in Big5, as the second byte of a character is never a blank.
std::string withoutBlanks(std::string_view s) {
    std::string out;
    std::copy_if(s.begin(), s.end(), std::back_inserter(out), [](char c) { return c != ' '; });
    return out;
}

void addToRoad(AddressParts& p, std::string_view part) {
    p.road = text::rtrim(p.road) + std::string(part);
}

}  // namespace

std::optional<AddressParts> parseAddress(std::string_view addr) {
    const Markers& m = markers();
    // The length test below also keeps the unsigned kept - 3 from wrapping and substr from
    // starting beyond the end; such short addresses are parsed as empty text.
    const size_t kept = text::trimmed(addr).size();
    // From byte 4 on, as long as the trimmed address less its three code bytes, on whole
    // characters.
    std::string work =
        kept <= 3 || addr.size() <= 3 ? std::string() : text::cut(addr.substr(3), kept - 3);
    // Done before the searches, so that blanks inside a marker such as 台 北市 do not hide it.
    work = withoutBlanks(work);
    if (text::containsChars(work, m.box)) return std::nullopt;

    AddressParts p;
    p.tmp = work;
    if (auto city = takeThrough(work, m.taipei)) {
        p.city = *city;
        if (auto area = takeThrough(work, m.district)) p.area = *area;
    } else if (auto city2 = takeThrough(work, m.kaohsiung)) {
        p.city = *city2;
    } else if (const size_t at = text::findChars(work, m.county); at != npos && at <= 4) {
        // At most four bytes, two Chinese characters, may stand before 縣: in 台北縣 it is at 4 and is
        // taken, while one further on is left in the text. The search has just succeeded, so the
        // result can be dereferenced.
        p.city = *takeThrough(work, m.county);
    }
    for (const std::string& marker : m.areas) {
        if (auto area = takeThrough(work, marker)) {
            p.area = *area;
            break;
        }
    }
    // Each marker is tried once and its part is added to the road: "5鄰中正路" gives "5鄰", then "中正路".
    // In "中正路二段" 段 comes first in the list and takes it all at once.
    for (const std::string& marker : m.roads)
        if (auto part = takeThrough(work, marker)) addToRoad(p, *part);
    if (auto lane = takeThrough(work, m.lane, false)) p.lane = *lane;
    if (auto alley = takeThrough(work, m.alley, false)) p.alley = *alley;
    // Must run before the house number is taken, so that "12之3號" has become "12號" by then. The
    // dash is tried only without 之.
    if (!takeSubNumber(work, m.sub, p.no1)) (void)takeSubNumber(work, m.dash, p.no1);
    if (auto before = takeThrough(work, m.house, false)) {
        // Text before the first digit belongs to the road: "民生12" adds 民生 to it and leaves "12" as
        // the number. Without a digit all of it goes to the road.
        const size_t d = firstDigit(*before);
        addToRoad(p, std::string_view(*before).substr(0, d));
        p.no = before->substr(d);
    }
    if (auto withRoom = takeThrough(work, m.room)) {
        const size_t d = firstDigit(*withRoom);
        addToRoad(p, std::string_view(*withRoom).substr(0, d));
        p.floor = withRoom->substr(d);
    } else {
        // Without a room marker, whatever is left is the floor, such as "3樓".
        p.floor = work;
    }
    return p;
}

size_t partsLength(const AddressParts& p) {
    auto len = [](const std::string& s) { return text::trimmedRight(s).size(); };
    // Two bytes for the marker, but only when the part has text: lane "5" counts 3, an empty lane
    // 0.
    auto marked = [&](const std::string& s) { return len(s) == 0 ? 0 : len(s) + 2; };
    return len(p.city) + len(p.area) + len(p.road) + marked(p.lane) + marked(p.alley) +
           marked(p.no) + marked(p.no1) + len(p.floor);
}

std::string joinedAddress(const AddressParts& p) {
    const Markers& m = markers();
    auto part = [](const std::string& s) { return text::rtrim(s); };
    auto marked = [&](const std::string& s, const std::string& marker) {
        return part(s).empty() ? std::string() : part(s) + marker;
    };
    std::string out = part(p.city) + part(p.area) + part(p.road) + marked(p.lane, m.lane) +
                      marked(p.alley, m.alley) + marked(p.no, m.house);
    // The sub-number goes behind 號, so "12之3號" comes back as "12號之3".
    if (!part(p.no1).empty())
        out += (text::containsChars(p.tmp, m.sub) ? m.sub : m.dash) + part(p.no1);
    return out + part(p.floor);
}

}  // namespace go::address_tools
