#pragma once
// Whole files as bytes, for tests that look at or damage what the program wrote. They go straight
// to the disk, not through the program's file-system seam, so that they see what is there.

#include <string>
#include <string_view>

namespace go::testing_support {

// The bytes of the file; empty when it cannot be read.
std::string readFile(const std::string& path);
// Replaces the file's content by `bytes`; false when it cannot be written.
bool writeFile(const std::string& path, std::string_view bytes);

}  // namespace go::testing_support
