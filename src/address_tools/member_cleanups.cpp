/*
 * Rewrites text fields of the member rows, each tool supplying its question, its rewrite and its
 * closing text. A tool hands its change to runMemberCleanup, which calls it with the open handle;
 * the change goes through rewriteFields, and finish turns the outcome into a box and a bool. Texts
 * compared with fields are Big5, as stored, while dialog texts stay in UTF-8. tranaddr alone puts
 * a review before the rewrite.
 */
#include "address_tools/member_cleanups.h"

#include <functional>

#include "address_tools/postal_code.h"
#include "address_tools/review_rows.h"
#include "address_tools/text_replacement.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::address_tools {
namespace {

constexpr const char* kDone = "更新完成";

// Gives 0 for a missing field. runTranaddr can pass that on, since rewriteFields refuses the
// missing field before the width is used.
size_t widthOf(const xbase::Handle& h, const std::string& field) {
    const int index = h.table().fieldIndex(field);
    return index < 0 ? 0 : h.table().schema().field(index).length;
}

// Runs `rewrite` on `field` of every live row: it returns the new text (or nullopt to leave
// the field), which is fitted into the field; changed rows are counted, cuts recorded.
using Rewrite = std::function<std::optional<std::string>(std::string_view value)>;

Result<CleanupCount> rewriteFields(xbase::Handle& h, const std::vector<std::string>& fields,
                                   const Rewrite& rewrite) {
    // The columns are looked up before the scan, so a missing field ends the change before any
    // value is buffered.
    std::vector<int> columns;
    for (const std::string& field : fields) {
        columns.push_back(h.table().fieldIndex(field));
        if (columns.back() < 0) return invalid("c03: no field " + field);
    }
    // A missing indx is no error; it only leaves the membership number empty in the list of cuts.
    const int indx = h.table().fieldIndex("indx");
    // The new values are worked out over the written rows; only the rows that change are
    // visited to put them into the buffer.
    struct Put {
        uint32_t recno;
        // Position in `fields`, not the column number in the table.
        size_t field;
        std::string value;
    };
    std::vector<Put> puts;
    CleanupCount count;
    h.scan([&](const xbase::RecordView& row, uint32_t recno) {
        bool changed = false;
        for (size_t f = 0; f < fields.size(); ++f) {
            const std::string_view value = row.raw(columns[f]);
            const std::optional<std::string> next = rewrite(value);
            if (!next) continue;
            // The stored value's size serves as the width to fit to.
            Fitted fitted = fitToField(*next, value.size());
            // This test keeps untouched rows out of the count: renameSchools returns a trimmed
            // text for every row, and only the fitted form can equal the stored one. A cut that
            // ends in the old value is not recorded either.
            if (fitted.value == value) continue;
            if (fitted.cut)
                count.cuts.push_back(
                    {indx < 0 ? std::string() : std::string(row.raw(indx)), fields[f]});
            puts.push_back({recno, f, std::move(fitted.value)});
            changed = true;
        }
        // Counted by row: a member whose addr and baddr both change adds two puts but only one to
        // `changed`.
        if (changed) ++count.changed;
        return true;
    });
    for (const Put& p : puts) {
        // The puts of one row follow each other, so the handle moves once per row and stays for
        // the row's further fields.
        if (h.eof() || h.recno() != p.recno) GO_TRY(h.gotoRecno(p.recno));
        GO_TRY(h.putText(fields[p.field], p.value));
    }
    return count;
}

bool finish(CleanupContext& c, const Result<std::optional<CleanupCount>>& run,
            const char* closing) {
    if (!run) {
        informFailed(c.dialogs, run.status());
        return false;
    }
    // An empty optional gets no box here, because the user declined or has already been told; the
    // result is then false, as after a failure.
    if (*run && closing != nullptr) informDone(c.dialogs, closing, **run);
    return run->has_value();
}

std::string big5(const char* utf8) {
    return text::encodeFromUtf8(utf8);
}

}  // namespace

Result<CleanupCount> replaceInAddresses(xbase::Handle& member, const std::string& from,
                                        const std::string& to) {
    return rewriteFields(member, {"addr", "idaddr", "baddr"},
                         [&](std::string_view value) -> std::optional<std::string> {
                             // Most values do not hold the bytes at all.
                             if (value.find(from) == std::string_view::npos) return std::nullopt;
                             Replacement r = replaceChars(value, from, to);
                             // The bytes can match across two characters, the end of one and the
                             // start of the next. replaceChars then counts nothing and the value
                             // is left alone.
                             if (r.count == 0) return std::nullopt;
                             return std::move(r.text);
                         });
}

Result<CleanupCount> renameSchools(
    xbase::Handle& member, const std::vector<std::pair<std::string, std::string>>& renames) {
    return rewriteFields(member, {"grad"}, [&](std::string_view value) {
        // The padding is dropped so that whole names are compared: a grad that goes on after 台北大學
        // is not equal to it and stays.
        std::string now = text::rtrim(value);
        // The loop goes on after a match, so with the fixed renames 嘉南藥理學院 becomes 嘉南科技大學 and then
        // 嘉南藥理科技大學 in one pass.
        for (const auto& [from, to] : renames)
            if (now == from) now = to;
        return std::optional<std::string>(now);
    });
}

std::vector<std::pair<std::string, std::string>> fixedSchoolRenames() {
    // The first two entries form a chain and must keep their order: swapped, a row with 嘉南藥理學院
    // would stop at 嘉南科技大學. No name that ends a chain is an old name in this list, so a second run
    // finds nothing more to rename.
    return {{big5("嘉南藥理學院"), big5("嘉南科技大學")},
            {big5("嘉南科技大學"), big5("嘉南藥理科技大學")},
            {big5("大仁藥專"), big5("大仁技術學院")},
            {big5("台北醫學院"), big5("台北醫學大學")},
            {big5("臺北醫學院"), big5("台北醫學大學")},
            {big5("台北大學"), big5("台北醫學大學")}};
}

bool replaceAddresses(CleanupContext& c, const std::string& from, const std::string& to) {
    return finish(
        c,
        runMemberCleanup(c, "您確定要更新地址資料?",
                         [&](xbase::Handle& h) { return replaceInAddresses(h, from, to); }),
        kDone);
}

bool renameSchool(CleanupContext& c, const std::string& from, const std::string& to) {
    return finish(c,
                  runMemberCleanup(c, "您確定要更新畢業學校資料?",
                                   [&](xbase::Handle& h) {
                                       return renameSchools(h, {{from, to}});
                                   }),
                  kDone);
}

void runTranSchool(CleanupContext& c) {
    (void)finish(
        c,
        runMemberCleanup(c, "您確定要更新資料庫[ 畢業學校 ]?",
                         [](xbase::Handle& h) { return renameSchools(h, fixedSchoolRenames()); }),
        nullptr);
}

void runModifyPrg(CleanupContext& c) {
    (void)finish(c,
                 runMemberCleanup(
                     c, "您確定要更新畢業學校資料?",
                     [](xbase::Handle& h) {
                         // The old name is one that tran_school produces, so running that program
                         // first brings 大仁藥專 to the new name as well.
                         return renameSchools(h, {{big5("大仁技術學院"), big5("大仁科技大學")}});
                     }),
                 kDone);
}

void runTranaddr(CleanupContext& c) {
    auto change = [&c](xbase::Handle& h) -> Result<CleanupCount> {
        // The review first, row by row through the buffer, then the move over what it left.
        GO_TRY(h.setBuffering(xbase::Buffering::Row));
        std::vector<uint32_t> review;
        h.scan([&](const xbase::RecordView& row, uint32_t recno) {
            const int addr = row.fieldIndex("addr");
            // This is the overload that takes the address text, from postal_code.h, not the one
            // for AddressParts.
            if (addr >= 0 && needsReview(row.raw(addr))) review.push_back(recno);
            return true;
        });
        ReviewRows rows(
            h, {{"indx", "會員編號", false}, {"name", "姓名", false}, {"addr", "通訊地址", true}},
            std::move(review), c.dialogs);
        c.dialogs.review("郵遞區號無法轉換的通訊地址", rows);
        // An edit left unsaved is dropped before the buffering changes. The rewrite below works
        // from the written rows.
        if (h.hasChanges()) h.revert();
        GO_TRY(h.setBuffering(xbase::Buffering::Table));
        const size_t width = widthOf(h, "addr");
        return rewriteFields(h, {"addr"}, [width](std::string_view value) {
            // Every live row is tried again here, so an address corrected and saved in the review
            // is moved in the same run. One that still cannot be split keeps its text.
            const CodeMove moved = moveCode(value, width);
            return moved.review ? std::nullopt : std::optional<std::string>(moved.addr);
        });
    };
    (void)finish(c, runMemberCleanup(c, "您確定更新郵遞區號?", change), nullptr);
}

}  // namespace go::address_tools
