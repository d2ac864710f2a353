#pragma once
// The mark a commit leaves in the table header while it appends rows, so that the next writable
// open can tell an append of ours that a crash cut short (its rows written, the record count not
// yet) from rows that another program left past the count. It sits in the reserved bytes 16-27,
// which other readers of the format ignore, and is cleared once the count is written:
//
//   16  4  "GOap"
//   20  4  record count before the append (uint32 little-endian)
//   24  4  record count the append will write

#include <cstdint>
#include <string>
#include <string_view>

namespace go::xbase {

inline constexpr uint64_t kAppendMarkOffset = 16;
inline constexpr size_t kAppendMarkSize = 12;

struct AppendMark {
    bool present = false;
    uint32_t from = 0, to = 0;
    // True when `held` rows in the file and `count` in the header are what this append leaves
    // when it is cut short before its count was written.
    bool explains(uint32_t count, uint64_t held) const {
        return present && from == count && held > count && held <= to;
    }
};

inline AppendMark readAppendMark(std::string_view header) {
    AppendMark m;
    if (header.size() < kAppendMarkOffset + kAppendMarkSize) return m;
    std::string_view b = header.substr(kAppendMarkOffset, kAppendMarkSize);
    if (b.substr(0, 4) != "GOap") return m;
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
               (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) |
               (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
    };
    m.present = true;
    m.from = u32(4);
    m.to = u32(8);
    return m;
}

// The bytes of the mark for an append from `from` to `to` rows; all zero when `present` is
// false (the cleared mark).
inline std::string appendMarkBytes(bool present, uint32_t from = 0, uint32_t to = 0) {
    std::string b(kAppendMarkSize, '\0');
    if (!present) return b;
    b.replace(0, 4, "GOap");
    for (int k = 0; k < 4; ++k) {
        b[static_cast<size_t>(4 + k)] = static_cast<char>(from >> (8 * k));
        b[static_cast<size_t>(8 + k)] = static_cast<char>(to >> (8 * k));
    }
    return b;
}

}  // namespace go::xbase
