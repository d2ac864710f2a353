#pragma once
// The little-endian and big-endian integers inside files, for tests that damage a table on
// disk.

#include <cstdint>
#include <cstring>
#include <string>

namespace go::xbase::test {

inline void putLe32(std::string& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<char>(v >> (8 * k));
}

inline void putBe32(std::string& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<size_t>(k)] = static_cast<char>(v >> (24 - 8 * k));
}

// The bytes of `v` as this (little-endian) host stores it: binary fields and their keys.
template <typename T>
std::string bytesOf(T v) {
    std::string b(sizeof(T), '\0');
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}

}  // namespace go::xbase::test
