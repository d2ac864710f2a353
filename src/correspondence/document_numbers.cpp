/*
 * Answers questions about numbers from a snapshot of a register's rows. readDocumentKeys takes the
 * snapshot, and the other functions only compute on it, so it must be read again before later
 * saves can count.
 */
#include "correspondence/document_numbers.h"

#include <algorithm>

#include "data/number_text.h"
#include "platform/text/big5_text.h"

namespace go::correspondence {
namespace {

// A column the table lacks, with an index below 0, reads as empty text.
std::string fieldText(const xbase::RecordView& row, int index) {
    return index < 0 ? std::string() : std::string(row.raw(index));
}

std::string nextAfter(long long largest) {
    return data::formNumber(std::to_string(largest + 1), data::kDocumentNumberWidth);
}

}  // namespace

std::string yearOf(std::string_view date) {
    // Without a "/" the whole text is taken as the year, since substr then runs to the end.
    return text::trim(date.substr(0, date.find('/')));
}

std::vector<DocumentKey> readDocumentKeys(const xbase::Handle& handle, Register reg) {
    std::vector<DocumentKey> keys;
    const char* third = reg == Register::Incoming ? "dept" : "no_idx";
    handle.scan([&](const xbase::RecordView& row, uint32_t recno) {
        // Only the third column is trimmed here, so whatever is compared with sub must be trimmed
        // too.
        keys.push_back({recno, fieldText(row, row.fieldIndex("date")),
                        fieldText(row, row.fieldIndex("no")),
                        text::trim(fieldText(row, row.fieldIndex(third)))});
        return true;
    });
    return keys;
}

std::string nextIncomingNumber(const std::vector<DocumentKey>& keys, std::string_view dept,
                               std::string_view date) {
    long long largest = 0;
    const std::string category = text::trim(dept);
    // Gaps are not filled: with "0007" and "0012" in the same category and year the result is
    // "0013".
    for (const DocumentKey& k : keys)
        if (k.sub == category && sameYear(k.date, date))
            largest = std::max(largest, data::numberValue(k.no));
    return nextAfter(largest);
}

std::string nextOutgoingNumber(const std::vector<DocumentKey>& keys, std::string_view date) {
    long long largest = 0;
    // A row with a sub-number counts by its main number, so "0005" with sub-number "1" leads to
    // "0006".
    for (const DocumentKey& k : keys)
        if (sameYear(k.date, date)) largest = std::max(largest, data::numberValue(k.no));
    return nextAfter(largest);
}

bool numberTaken(const std::vector<DocumentKey>& keys, std::string_view no, std::string_view sub,
                 std::string_view date, uint32_t self) {
    // Padding the number first lets an entered "12" match a stored "0012".
    const std::string number = data::formNumber(no, data::kDocumentNumberWidth);
    const std::string part = text::trim(sub);
    return std::any_of(keys.begin(), keys.end(), [&](const DocumentKey& k) {
        // The row itself is left out, so saving it again under its own number is no clash.
        return k.recno != self && k.no == number && k.sub == part && sameYear(k.date, date);
    });
}

}  // namespace go::correspondence
