#pragma once
// Whole files as bytes, for tests that damage a table on disk, and the little-endian and
// big-endian integers inside them.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace go::xbase::test {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void putLe32(std::string& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<char>(v >> (8 * k));
}

inline void putBe32(std::string& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<size_t>(k)] = static_cast<char>(v >> (24 - 8 * k));
}

}  // namespace go::xbase::test
