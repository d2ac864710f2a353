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

std::vector<uint32_t> liveRows(const xbase::Handle& h) {
    std::vector<uint32_t> out;
    h.scan([&](const xbase::RecordView&, uint32_t recno) {
        out.push_back(recno);
        return true;
    });
    return out;
}

size_t widthOf(const xbase::Handle& h, const std::string& field) {
    const int index = h.table().fieldIndex(field);
    return index < 0 ? 0 : h.table().schema().field(index).length;
}

// Runs `rewrite` on `field` of every live row: it returns the new text (or nullopt to leave
// the field), which is fitted into the field; changed rows are counted, cuts recorded.
using Rewrite = std::function<std::optional<std::string>(const std::string& value)>;

Result<CleanupCount> rewriteFields(xbase::Handle& h, const std::vector<std::string>& fields,
                                   const Rewrite& rewrite) {
    CleanupCount count;
    for (const std::string& field : fields)
        if (h.table().fieldIndex(field) < 0) return invalid("c03: no field " + field);
    for (uint32_t recno : liveRows(h)) {
        GO_TRY(h.gotoRecno(recno));
        bool changed = false;
        for (const std::string& field : fields) {
            Result<std::string> value = h.text(field);
            if (!value) return value.status();
            const std::optional<std::string> next = rewrite(*value);
            if (!next) continue;
            const Fitted fitted = fitToField(*next, widthOf(h, field));
            if (fitted.value == *value) continue;
            GO_TRY(h.putText(field, fitted.value));
            changed = true;
            if (fitted.cut) {
                Result<std::string> indx = h.text("indx");
                count.cuts.push_back({indx ? *indx : std::string(), field});
            }
        }
        if (changed) ++count.changed;
    }
    return count;
}

bool finish(CleanupContext& c, const Result<std::optional<CleanupCount>>& run,
            const char* closing) {
    if (!run) {
        informFailed(c.dialogs, run.status());
        return false;
    }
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
                         [&](const std::string& value) -> std::optional<std::string> {
                             Replacement r = replaceChars(value, from, to);
                             if (r.count == 0) return std::nullopt;
                             return std::move(r.text);
                         });
}

Result<CleanupCount> renameSchools(
    xbase::Handle& member, const std::vector<std::pair<std::string, std::string>>& renames) {
    return rewriteFields(member, {"grad"}, [&](const std::string& value) {
        std::string now = text::rtrim(value);
        for (const auto& [from, to] : renames)
            if (now == from) now = to;
        return std::optional<std::string>(now);
    });
}

std::vector<std::pair<std::string, std::string>> fixedSchoolRenames() {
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
            if (addr >= 0 && needsReview(row.raw(addr))) review.push_back(recno);
            return true;
        });
        ReviewRows rows(
            h, {{"indx", "會員編號", false}, {"name", "姓名", false}, {"addr", "通訊地址", true}},
            std::move(review), c.dialogs);
        c.dialogs.review("郵遞區號無法轉換的通訊地址", rows);
        if (h.hasChanges()) h.revert();
        GO_TRY(h.setBuffering(xbase::Buffering::Table));
        const size_t width = widthOf(h, "addr");
        return rewriteFields(h, {"addr"}, [width](const std::string& value) {
            const CodeMove moved = moveCode(value, width);
            return moved.review ? std::nullopt : std::optional<std::string>(moved.addr);
        });
    };
    (void)finish(c, runMemberCleanup(c, "您確定更新郵遞區號?", change), nullptr);
}

}  // namespace go::address_tools
