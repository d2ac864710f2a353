#pragma once
// Writing a copy of a file's bytes that is known to be good: written through a temporary file and
// a rename (an earlier file of the name is replaced whole or not at all), then read back and
// compared.

#include <string>
#include <string_view>

#include "platform/base/file_system.h"

namespace go::utilities {

// Writes `bytes` to `path` and reads them back. IoError when the write fails; Corrupt naming the
// file when what was read back differs.
Status writeVerified(FileSystem& fs, const std::string& path, std::string_view bytes);

// Reads `path` and compares it with `bytes`; Corrupt naming the file when they differ.
Status compareFile(FileSystem& fs, const std::string& path, std::string_view bytes);

}  // namespace go::utilities
