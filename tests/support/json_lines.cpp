/*
 * Parses each non-empty line by itself, so one bad line leaves the others readable.
 */
#include "tests/support/json_lines.h"

#include <sstream>

namespace go::testing_support {

std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    std::string line;
    // A last line without a line feed is still read.
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

}  // namespace go::testing_support
