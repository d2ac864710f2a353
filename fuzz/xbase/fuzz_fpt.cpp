// Any bytes given to the memo reader, as a .fpt or a .dbt, give memo texts or errors, never a
// crash, a hang or an allocation beyond the input's size. The first bytes after the header pick
// the blocks to read, so that both the pointers and the file are under the fuzzer's control.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/xbase/memo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace go::xbase;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (MemoKind kind : {MemoKind::Fpt, MemoKind::Dbt}) {
        auto header = parseMemoHeader(bytes, kind, "fuzz.fpt");
        if (!header) continue;
        // Every block the file could hold, up to a bound, and a few chosen by the input.
        const uint64_t blocks = size / header->blockSize + 2;
        for (uint64_t b = 0; b < blocks && b < 256; ++b) {
            auto text = readMemoAt(bytes, *header, kind, static_cast<uint32_t>(b), "fuzz.fpt");
            if (text && text->size() > size) std::abort();
        }
        for (size_t at = 8; at + 4 <= size && at < 40; at += 4) {
            const uint32_t block = static_cast<uint32_t>(data[at]) << 24 |
                                   static_cast<uint32_t>(data[at + 1]) << 16 |
                                   static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
            auto text = readMemoAt(bytes, *header, kind, block, "fuzz.fpt");
            if (text && text->size() > size) std::abort();
        }
    }
    // A memo written and read back is the same text.
    if (size < 4096) {
        std::string file = emptyMemoFile(MemoKind::Fpt);
        const std::string text(bytes);
        file += memoBlockBytes(MemoKind::Fpt, kFptBlockSize, text, true);
        auto header = parseMemoHeader(file, MemoKind::Fpt, "round.fpt");
        if (!header) std::abort();
        auto back = readMemoAt(file, *header, MemoKind::Fpt, 8, "round.fpt");
        if (!text.empty() && (!back || *back != text)) std::abort();
    }
    return 0;
}
