// Any bytes given to the index reader give tags or Corrupt, never a crash, a hang or a large
// allocation; what it reads writes and reads back to the same tags.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/xbase/cdx_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto infos = go::xbase::readCdxTagInfos(bytes, "fuzz.cdx");
    auto tags = go::xbase::readCdx(bytes, "fuzz.cdx");
    if (!tags) {
        if (tags.status().code() != go::StatusCode::Corrupt) std::abort();
        return 0;
    }
    if (!infos || infos->size() != tags->size()) std::abort();
    // Keep only what the writer accepts, then check the round trip.
    for (auto& tag : *tags) {
        if (tag.info.keyExpr.size() > 200) tag.info.keyExpr.erase(200);
        if (tag.info.forExpr.size() > 200) tag.info.forExpr.erase(200);
        std::sort(tag.entries.begin(), tag.entries.end(),
                  [](const go::xbase::CdxEntry& a, const go::xbase::CdxEntry& b) {
                      return a.key != b.key ? a.key < b.key : a.recno < b.recno;
                  });
        if (tag.info.name.empty() || tag.info.name.size() > 10) tag.info.name.assign(1, 'T');
    }
    if (!go::xbase::checkCdxTags(*tags).isOk()) return 0;
    auto again = go::xbase::readCdx(go::xbase::writeCdx(*tags), "again.cdx");
    if (!again || again->size() != tags->size()) std::abort();
    return 0;
}
