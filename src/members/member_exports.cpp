/*
 * Turns the rows of a member cursor into Big5 text held in one string, which is returned to the
 * caller instead of being written here. The two collection exports share exportValues, so the
 * fixed-width text and the comma-separated text have the same columns in the same order; they
 * differ in padding, quoting and the headings line. The address and general texts read their cells
 * directly. Rows are read by index, so the cursor's current position plays no part.
 */
#include "members/member_exports.h"

#include <algorithm>

#include "members/member_browse_rows.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::members {
namespace {

constexpr const char* kLineEnd = "\r\n";

// Treats a column that the cursor lacks, an empty cell and a null value alike, so exportValues can
// ask for the year without first checking that the set has one.
bool cellNull(const xbase::Cursor& set, size_t row, std::string_view column) {
    const int i = set.columnIndex(column);
    if (i < 0) return true;
    const xbase::Cell& c = set.cell(row, static_cast<size_t>(i));
    return !c || c->isNull();
}

// A certificate as printed: word, 字, number, 號, each part at its stored width.
std::string certificate(const xbase::Cursor& set, size_t row, const char* word, const char* no) {
    // The parts add up to 12 + 2 + 12 + 2 = 28 bytes, the width exportValues gives each
    // certificate. An empty word or number still takes its 12 blanks, so the two fixed characters
    // stay in place.
    return text::padRight(cellText(set, row, word), 12) + "\xA6\x72" +
           text::padRight(cellText(set, row, no), 12) + "\xB8\xB9";
}

struct ExportColumn {
    size_t width;
    enum class Kind { Text, Logical, Year } kind = Kind::Text;
};

// The 28 values of a row in the exports' order, with their widths.
std::vector<std::pair<std::string, ExportColumn>> exportValues(
    const xbase::Cursor& set, size_t row, const std::vector<Category>& categories) {
    auto t = [&](const char* column) { return cellText(set, row, column); };
    using K = ExportColumn::Kind;
    // Position is the only link between these values and collectionHeadings, so a column added,
    // removed or moved here needs the same change there. The widths add up to 534; changing one
    // changes the line length of the fixed-width text and the cut applied in the comma-separated
    // one.
    return {{t("indx"), {4}},
            {t("name"), {12}},
            {t("inday"), {9}},
            {t("birday"), {9}},
            {t("id"), {10}},
            {t("addr"), {50}},
            {t("htel"), {20}},
            {t("fax"), {17}},
            {t("idaddr"), {50}},
            {t("bname"), {30}},
            {bsepNoChk(categories, t("bsep")), {2}},
            {t("bsep"), {20}},
            {t("baddr"), {50}},
            {t("otel"), {20}},
            {t("email"), {50}},
            {t("cellphone"), {17}},
            {t("ofidno"), {12}},
            {t("ofiday"), {9}},
            {t("grad"), {16}},
            {certificate(set, row, "gridna", "gridno"), {28}},
            {t("griday"), {9}},
            {certificate(set, row, "passna", "passno"), {28}},
            {t("passdy"), {9}},
            {certificate(set, row, "bidna", "bidno"), {28}},
            {t("biday"), {9}},
            {t("oname1"), {12}},
            {t("oname2") == "T" ? "T" : "F", {1, K::Logical}},
            {cellNull(set, row, "year") ? std::string() : t("year"), {3, K::Year}}};
}

// Doubles inner quotes, so A"B becomes "A""B" and a comma or quote in a value can't end its field
// early. An empty value gives a pair of quotes.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

const std::vector<std::string>& collectionHeadings() {
    // Built on the first call and shared afterwards. The literals are UTF-8, and collectionCsv
    // encodes them as it writes them.
    static const std::vector<std::string> kHeadings = {
        "會籍",     "姓名",     "入會日",   "出生日",   "身分證號", "通訊地址", "電話",
        "傳真",     "戶籍地址", "商號名稱", "業別代號", "業別",     "執業地址", "執業電話",
        "email",    "行動電話", "許可執照", "許可日期", "畢業學校", "畢業證書", "畢業日期",
        "及格證書", "及格日期", "職業證書", "職業日期", "職稱",     "會員代表", "繳費年度"};
    return kHeadings;
}

std::string collectionText(const xbase::Cursor& set, const std::vector<Category>& categories) {
    std::string out;
    for (size_t r = 0; r < set.rowCount(); ++r) {
        // padRight brings each value to its column width, so a field is found by its offset alone:
        // indx at 0, name at 4, inday at 16.
        for (const auto& [value, column] : exportValues(set, r, categories))
            out += text::padRight(value, column.width);
        out += kLineEnd;
    }
    return out;
}

std::string collectionCsv(const xbase::Cursor& set, const std::vector<Category>& categories) {
    std::string out;
    bool first = true;
    for (const std::string& heading : collectionHeadings()) {
        if (!first) out += ',';
        out += text::encodeFromUtf8(heading);
        first = false;
    }
    out += kLineEnd;
    for (size_t r = 0; r < set.rowCount(); ++r) {
        first = true;
        for (const auto& [value, column] : exportValues(set, r, categories)) {
            // The comma goes out before the value is looked at, so a field that turns out empty
            // still keeps its place in the line.
            if (!first) out += ',';
            first = false;
            if (column.kind == ExportColumn::Kind::Logical) {
                out += value;
            } else if (column.kind == ExportColumn::Kind::Year && value.empty()) {
                continue;  // a null year: an empty value
            } else {
                // The cut comes first, so this text holds no more of a value than the fixed-width
                // one does. Trimming afterwards also removes blanks that the cut leaves at the
                // end.
                out += quoted(text::trimmedRight(text::cut(value, column.width)));
            }
        }
        out += kLineEnd;
    }
    return out;
}

std::string emailText(const xbase::Cursor& set) {
    std::string out;
    for (size_t r = 0; r < set.rowCount(); ++r) {
        const std::string addr = cellText(set, r, "addr");
        const std::string_view whole = text::trimmed(addr);
        // The address text begins after the three-byte postal code, on a whole character.
        size_t from = std::min<size_t>(3, whole.size());
        // With "10" followed by a two-byte character, offset 3 falls inside that character, so the
        // text starts at 4. An address shorter than three bytes starts at its own end and leaves
        // the column blank.
        if (!text::isBoundary(whole, from)) ++from;
        out += text::padRight(cellText(set, r, "indx"), 4) + "  ";
        out += text::padRight(text::cutView(addr, 3), 3) + "  ";
        out += text::padRight(text::trimmed(cellText(set, r, "name")), 40);
        // At most 37 bytes of address are used although the column has 80; the remainder is blank.
        out += text::padRight(text::cutView(whole.substr(from), 37), 80);
        out += kLineEnd;
    }
    return out;
}

std::string generalText(const xbase::Cursor& set, const GeneralColumns& c) {
    std::string out;
    for (size_t r = 0; r < set.rowCount(); ++r) {
        auto t = [&](const char* column) { return cellText(set, r, column); };
        out += text::padRight(t("indx"), 4) + text::padRight(t("name"), 12);
        if (c.birday) out += text::padRight(t("birday"), 9);
        if (c.grad) out += text::padRight(t("grad"), 16);
        // The inner padding puts bidno at offset 12 of its column even when bidna is short. The
        // telephone column below works the same way, with fax at offset 20 of 37.
        if (c.bidno) out += text::padRight(text::padRight(t("bidna"), 12) + t("bidno"), 24);
        if (c.bname) out += text::padRight(t("bname"), 30);
        if (c.addr) out += text::padRight(t("addr"), 50);
        if (c.tel) out += text::padRight(text::padRight(t("htel"), 20) + t("fax"), 37);
        if (c.inday) out += text::padRight(t("inday"), 9);
        // With every column chosen a line has 191 bytes before its end: 16 for indx and name, then
        // 9 + 16 + 24 + 30 + 50 + 37 + 9.
        out += kLineEnd;
    }
    return out;
}

}  // namespace go::members
