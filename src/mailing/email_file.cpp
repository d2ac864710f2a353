/*
 * Turns the file's bytes into accepted and refused rows. libcsv calls onField for each value and
 * onRecord at the end of each record, both filling the Reader passed as user data; readEmailFile
 * then cleans, cuts and sorts out the finished records.
 */
#include "mailing/email_file.h"

#include <csv.h>

#include <algorithm>

#include "platform/text/big5_text.h"

namespace go::mailing {
namespace {

struct Reader {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> current;
};

void onField(void* s, size_t len, void* data) {
    auto* r = static_cast<Reader*>(data);
    r->current.emplace_back(static_cast<const char*>(s), len);
}

void onRecord(int, void* data) {
    auto* r = static_cast<Reader*>(data);
    r->records.push_back(std::move(r->current));
    r->current.clear();
}

std::string withoutLeadingMark(std::string v) {
    if (!v.empty() && v.front() == '\'') v.erase(0, 1);
    return v;
}

// Works byte by byte: a Big5 trail byte is 0x40 or above, so an apostrophe (0x27) is never half of
// a character.
std::string withoutMarks(std::string v) {
    v.erase(std::remove(v.begin(), v.end(), '\''), v.end());
    return v;
}

}  // namespace

EmailFile readEmailFile(std::string_view bytes) {
    Reader reader;
    csv_parser parser;
    csv_init(&parser, CSV_APPEND_NULL);
    // Blanks around a value are data; only the quotes are syntax.
    csv_set_space_func(&parser, [](unsigned char) { return 0; });
    csv_parse(&parser, bytes.data(), bytes.size(), onField, onRecord, &reader);
    // Delivers a last record that has no line break after it.
    csv_fini(&parser, onField, onRecord, &reader);
    csv_free(&parser);

    EmailFile file;
    // Record 0 is the heading, so i is also the row number given with a refusal.
    for (size_t i = 1; i < reader.records.size(); ++i) {
        std::vector<std::string>& values = reader.records[i];
        // Short records are padded with empty values so that the four indexes below exist.
        values.resize(std::max<size_t>(values.size(), 4));
        EmailRow row;
        // Trimmed twice, because blanks before the apostrophe would hide it and others may follow
        // it: " ' a@b " gives "a@b".
        row.email = text::trim(withoutLeadingMark(text::trim(values[0])));
        row.cname = text::cut(withoutMarks(values[1]), kCnameWidth);
        row.ename = text::cut(withoutMarks(values[2]), kEnameWidth);
        row.idno = text::cut(text::trim(withoutMarks(values[3])), kIdnoWidth);
        if (row.email.size() > kEmailWidth) {
            file.refused.push_back({i, std::move(row)});
            continue;
        }
        file.rows.push_back(std::move(row));
    }
    return file;
}

}  // namespace go::mailing
