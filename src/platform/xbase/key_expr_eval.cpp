// Evaluation of compiled key and FOR expressions. Character results are appended to one output
// string and transformed in place, so a key costs no allocation beyond its own bytes.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/text/big5_text.h"
#include "platform/xbase/key_expr_node.h"

namespace go::xbase {

namespace {

// Computes the result of a typed expression tree for one row. appendText(), numberOf(), dayOf()
// and logicalOf() each serve one result type and call themselves and each other for a node's
// arguments; the caller picks the function by the node's type. They trust the parser for argument
// counts, types and constant ranges, and an operator that a function does not handle yields
// nothing, 0 or false. Text grows at the end of the caller's string, and dates travel as Julian
// day numbers in which 0 means empty.
double parseNumber(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    // std::from_chars accepts a minus sign but no plus sign.
    if (b < e && s[b] == '+') ++b;
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data() + b, s.data() + e, v);
    (void)ptr;
    // Characters after the number are ignored, while text without a number or with one out of
    // range counts as 0.
    return ec == std::errc() ? v : 0;
}

// The leading number of a text, as VAL() reads it: blanks, a sign, digits, a point, digits.
double leadingNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    size_t start = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i < s.size() && s[i] == '.') ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    // Only the scanned part is converted, so " -12.5kg" gives -12.5. Exponents are not scanned:
    // "1E5" gives 1. If no digit was found, parseNumber() returns 0.
    return parseNumber(s.substr(start, i - start));
}

template <typename T>
T loadLittle(std::string_view raw) {
    T v{};
    // Too few bytes leave the value at zero rather than reading beyond the field.
    if (raw.size() >= sizeof(T)) std::memcpy(&v, raw.data(), sizeof(T));  // hosts are little-endian
    return v;
}

// Expects the letter in capitals, as the parser stores it. Letters without a binary form, N and F,
// hold the number as text.
double fieldNumber(const ExprNode& node, std::string_view raw) {
    switch (node.fieldType) {
        case 'B':
            return loadLittle<double>(raw);
        case 'I':
            return loadLittle<int32_t>(raw);
        case 'Y':
            return static_cast<double>(loadLittle<int64_t>(raw)) / 10000.0;
        default:
            return parseNumber(raw);
    }
}

bool isTrue(char c) {
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

// The month must be 1 to 12, as it indexes the table; julianDay() checks that before it calls.
// Centuries are leap years only when divisible by 400: 2000 is one, 1900 is not.
int daysInMonth(int64_t y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// For operations that need the text on its own, such as comparisons, rather than at the end of a
// larger result.
std::string textOf(const ExprNode& node, const RowView& row) {
    std::string out;
    appendText(node, row, out);
    return out;
}

// Compares with the shorter side padded with blanks.
int comparePadded(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    // memcmp compares unsigned bytes, so Big5 bytes of 0x80 and above sort after ASCII.
    int c = std::memcmp(a.data(), b.data(), n);
    if (c != 0) return c;
    // The tail of the longer side is compared with blanks. "AB" against "AB  " is equal; "AB"
    // against "ABC" is less, since C is above the blank; a tail byte below the blank turns the
    // result round.
    std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n);
    int sign = a.size() > n ? 1 : -1;
    for (char ch : rest) {
        auto u = static_cast<unsigned char>(ch);
        if (u != ' ') return u > ' ' ? sign : -sign;
    }
    return 0;
}

bool isBlankText(std::string_view s) {
    for (char c : s)
        if (c != ' ') return false;
    return true;
}

// The left operand's type decides how both sides are read, which works because the parser refuses
// operands of different types.
bool compareValues(ExprOp op, const ExprNode& a, const ExprNode& b, const RowView& row) {
    int c = 0;
    switch (a.type) {
        case ExprType::Text: {
            std::string x = textOf(a, row), y = textOf(b, row);
            // Only = and its negation use the prefix rule, so they depend on the order of the
            // sides: "ABCD" = "AB" holds, "AB" = "ABCD" does not. Extra blanks on the right do no
            // harm: "AB" = "AB  " holds. The operator == goes through comparePadded() instead,
            // where "ABCD" and "AB" differ.
            if (op == ExprOp::Equal || op == ExprOp::NotEqual) {
                // The right side decides how many bytes count: "ABCD" = "AB" holds.
                bool equal = y.size() <= x.size()
                                 ? std::memcmp(x.data(), y.data(), y.size()) == 0
                                 : x == std::string_view(y).substr(0, x.size()) &&
                                       isBlankText(std::string_view(y).substr(x.size()));
                return op == ExprOp::Equal ? equal : !equal;
            }
            c = comparePadded(x, y);
            break;
        }
        case ExprType::Number: {
            double x = numberOf(a, row), y = numberOf(b, row);
            c = x < y ? -1 : x > y ? 1 : 0;
            break;
        }
        case ExprType::Date: {
            // An empty date is day 0 and therefore sorts before every real date.
            int64_t x = dayOf(a, row), y = dayOf(b, row);
            c = x < y ? -1 : x > y ? 1 : 0;
            break;
        }
        case ExprType::Logical:
            // Says only equal or different, not which is greater; the parser admits no ordering
            // operators for logical values.
            c = logicalOf(a, row) == logicalOf(b, row) ? 0 : 1;
            break;
    }
    switch (op) {
        case ExprOp::Equal:
        case ExprOp::Exact:
            return c == 0;
        case ExprOp::NotEqual:
            return c != 0;
        case ExprOp::Less:
            return c < 0;
        case ExprOp::LessEqual:
            return c <= 0;
        case ExprOp::Greater:
            return c > 0;
        case ExprOp::GreaterEqual:
            return c >= 0;
        default:
            return false;
    }
}

}  // namespace

int64_t julianDay(std::string_view s) {
    // 0 is free to mean "no date", as the checks below refuse years before 1.
    if (s.size() != 8) return 0;
    int64_t y = 0;
    int m = 0, d = 0;
    for (size_t i = 0; i < 8; ++i) {
        if (s[i] < '0' || s[i] > '9') return 0;
        int digit = s[i] - '0';
        if (i < 4)
            y = y * 10 + digit;
        else if (i < 6)
            m = m * 10 + digit;
        else
            d = d * 10 + digit;
    }
    // The month is checked before daysInMonth() is called, which would otherwise index outside its
    // table.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return 0;
    // Counts years from March, so that the leap day falls at the end: a is 1 for January and
    // February, which move to the previous year as months 10 and 11. For 20000101, a = 1, yy =
    // 6799 and mm = 10, and the result is 2451545.
    int64_t a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

void appendDateText(int64_t day, std::string& out) {
    // The inverse of julianDay(), again with years starting in March: b counts centuries, d the
    // years within one, e the days within the year, and m the month with March as 0. Day 2451545
    // gives b = 67, d = 99, e = 306 and m = 10, hence 20000101.
    int64_t a = day + 32044, b = (4 * a + 3) / 146097, c = a - 146097 * b / 4;
    int64_t d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
    int64_t dd = e - (153 * m + 2) / 5 + 1, mm = m + 3 - 12 * (m / 10);
    int64_t yy = 100 * b + d - 4800 + m / 10;
    // A date that is empty or needs more than four year digits still yields 8 bytes, as the node's
    // fixed length promises.
    if (day <= 0 || yy < 1 || yy > 9999) {
        out.append(8, ' ');
        return;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", static_cast<int>(yy), static_cast<int>(mm),
                  static_cast<int>(dd));
    out.append(buf, 8);
}

void appendStr(double value, int width, int decimals, std::string& out) {
    double scale = std::pow(10.0, decimals);
    // Half away from zero, with a nudge so that 1.005 (stored as 1.00499...) rounds up.
    double rounded = std::round(std::fabs(value) * scale * (1 + 1e-13));
    char buf[640];
    int n = -1;
    if (std::isfinite(rounded) && rounded < 1e300) {
        // The sign depends on the rounded value, so -0.001 with 2 decimals prints as 0.00 without
        // a minus.
        bool negative = value < 0 && rounded != 0;
        n = std::snprintf(buf, sizeof buf, "%s%.*f", negative ? "-" : "", decimals,
                          rounded / scale);
    }
    // snprintf returns the length the number needs even when the buffer is too small, so comparing
    // it with the width also rejects cut-off output; this relies on width staying below the buffer
    // size, and the parser allows at most 255. 12345 in width 4 gives "****".
    if (n < 0 || n > width) {
        out.append(static_cast<size_t>(width), '*');
        return;
    }
    // Blanks go in front: 3.14159 with width 6 and 2 decimals gives "  3.14".
    out.append(static_cast<size_t>(width - n), ' ');
    out.append(buf, static_cast<size_t>(n));
}

void appendText(const ExprNode& node, const RowView& row, std::string& out) {
    // Marks where this node's text begins. Bytes before it belong to parts already built, so each
    // transformation below must work from here on and leave them alone.
    const size_t start = out.size();
    switch (node.op) {
        case ExprOp::Field:
            out.append(row.raw(node.field));
            return;
        case ExprOp::TextConst:
            out.append(node.text);
            return;
        case ExprOp::Upper: {
            appendText(*node.args[0], row, out);
            for (size_t i = start; i < out.size(); ++i) {
                auto c = static_cast<unsigned char>(out[i]);
                if (text::isLeadByte(c))
                    ++i;  // the trail byte of a Big5 character may look like a letter
                else if (c >= 'a' && c <= 'z')
                    out[i] = static_cast<char>(c - 32);
            }
            return;
        }
        case ExprOp::Left:
            appendText(*node.args[0], row, out);
            if (out.size() - start > static_cast<size_t>(node.first))
                out.resize(start + node.first);
            return;
        case ExprOp::Right: {
            appendText(*node.args[0], row, out);
            size_t len = out.size() - start;
            // Drops bytes from the front of this node's part: RIGHT("ABCDE", 2) erases 3 and
            // leaves "DE".
            if (len > static_cast<size_t>(node.first)) out.erase(start, len - node.first);
            return;
        }
        case ExprOp::Substr: {
            appendText(*node.args[0], row, out);
            // The start counts from 1 and the parser refuses less, so the subtraction cannot go
            // below 0. SUBSTR("ABCDEF", 3, 2) skips 2, leaving "CDEF", and is then cut to "CD".
            size_t len = out.size() - start, skip = static_cast<size_t>(node.first - 1);
            if (skip >= len) {
                out.resize(start);
                return;
            }
            out.erase(start, skip);
            if (node.second >= 0 && len - skip > static_cast<size_t>(node.second))
                out.resize(start + node.second);
            return;
        }
        case ExprOp::Str:
            appendStr(numberOf(*node.args[0], row), node.first, node.second, out);
            return;
        case ExprOp::Dtos: {
            const ExprNode& arg = *node.args[0];
            // A stored date is already in the wanted form, so its bytes are copied after a
            // validity check; computed dates have to be converted from their day number.
            if (arg.op == ExprOp::Field) {
                std::string_view raw = row.raw(arg.field);
                if (julianDay(raw) != 0)
                    out.append(raw);
                else
                    out.append(8, ' ');
                return;
            }
            appendDateText(dayOf(arg, row), out);
            return;
        }
        case ExprOp::AllTrim:
        case ExprOp::LTrim:
        case ExprOp::RTrim: {
            appendText(*node.args[0], row, out);
            // Trailing blanks go first, so an all-blank text is already empty when leading blanks
            // are counted. ALLTRIM passes both conditions.
            if (node.op != ExprOp::LTrim)
                while (out.size() > start && out.back() == ' ') out.pop_back();
            if (node.op != ExprOp::RTrim) {
                size_t lead = 0;
                while (start + lead < out.size() && out[start + lead] == ' ') ++lead;
                out.erase(start, lead);
            }
            return;
        }
        case ExprOp::Concat:
            appendText(*node.args[0], row, out);
            appendText(*node.args[1], row, out);
            return;
        case ExprOp::ConcatTrim: {
            appendText(*node.args[0], row, out);
            // Counts the blanks taken off the left side and puts them back after the right one:
            // "AB  " - "CD" gives "ABCD  ", with the total length unchanged.
            size_t blanks = 0;
            while (out.size() > start && out.back() == ' ') {
                out.pop_back();
                ++blanks;
            }
            appendText(*node.args[1], row, out);
            out.append(blanks, ' ');
            return;
        }
        default:
            return;  // not a character node
    }
}

double numberOf(const ExprNode& node, const RowView& row) {
    switch (node.op) {
        case ExprOp::Field:
            return fieldNumber(node, row.raw(node.field));
        case ExprOp::NumberConst:
            return node.number;
        case ExprOp::Val:
            return leadingNumber(textOf(*node.args[0], row));
        case ExprOp::Add:
            return numberOf(*node.args[0], row) + numberOf(*node.args[1], row);
        case ExprOp::Sub:
            return numberOf(*node.args[0], row) - numberOf(*node.args[1], row);
        case ExprOp::Mul:
            return numberOf(*node.args[0], row) * numberOf(*node.args[1], row);
        case ExprOp::Div: {
            double d = numberOf(*node.args[1], row);
            // Division by zero yields 0, not infinity, and the dividend is then not evaluated.
            return d == 0 ? 0 : numberOf(*node.args[0], row) / d;
        }
        case ExprOp::Neg:
            return -numberOf(*node.args[0], row);
        case ExprOp::DateDiff:
            return static_cast<double>(dayOf(*node.args[0], row) - dayOf(*node.args[1], row));
        default:
            return 0;
    }
}

int64_t dayOf(const ExprNode& node, const RowView& row) {
    switch (node.op) {
        case ExprOp::Field:
            return julianDay(row.raw(node.field));
        case ExprOp::DateAdd:
        case ExprOp::DateSub: {
            int64_t day = dayOf(*node.args[0], row);
            if (day == 0) return 0;  // an empty date stays empty
            double n = numberOf(*node.args[1], row);
            // Written as a negation so that NaN is caught too; the bound also keeps llround()
            // within its range.
            if (!(std::fabs(n) < 1e9)) return 0;
            // Fractions of a day are rounded, halves away from zero: adding 1.5 moves the date by
            // 2 days.
            int64_t shift = std::llround(n);
            int64_t result = node.op == ExprOp::DateAdd ? day + shift : day - shift;
            // A result before day 1 becomes the empty date, since 0 and below are no valid days
            // here.
            return result > 0 ? result : 0;
        }
        default:
            return 0;
    }
}

bool logicalOf(const ExprNode& node, const RowView& row) {
    switch (node.op) {
        case ExprOp::Field: {
            std::string_view raw = row.raw(node.field);
            return !raw.empty() && isTrue(raw[0]);
        }
        case ExprOp::LogicalConst:
            return node.logical;
        case ExprOp::Deleted:
            return row.deleted();
        case ExprOp::Not:
            return !logicalOf(*node.args[0], row);
        case ExprOp::And:
            // The right side is evaluated only if the left side is true; .OR. does the reverse.
            return logicalOf(*node.args[0], row) && logicalOf(*node.args[1], row);
        case ExprOp::Or:
            return logicalOf(*node.args[0], row) || logicalOf(*node.args[1], row);
        // What counts as empty depends on the argument's type: text of blanks or no bytes, the
        // number 0, an empty or invalid date, or false.
        case ExprOp::Empty: {
            const ExprNode& arg = *node.args[0];
            switch (arg.type) {
                case ExprType::Text:
                    return isBlankText(textOf(arg, row));
                case ExprType::Number:
                    return numberOf(arg, row) == 0;
                case ExprType::Date:
                    return dayOf(arg, row) == 0;
                case ExprType::Logical:
                    return !logicalOf(arg, row);
            }
            return false;
        }
        case ExprOp::Equal:
        case ExprOp::Exact:
        case ExprOp::NotEqual:
        case ExprOp::Less:
        case ExprOp::LessEqual:
        case ExprOp::Greater:
        case ExprOp::GreaterEqual:
            return compareValues(node.op, *node.args[0], *node.args[1], row);
        default:
            return false;
    }
}

}  // namespace go::xbase
