/*
 * Copies whole files through binary streams, so that line ends stay as they are. Opening for
 * writing empties the file first, so no old bytes remain behind shorter content.
 */
#include "tests/support/files.h"

#include <fstream>
#include <iterator>

namespace go::testing_support {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace go::testing_support
