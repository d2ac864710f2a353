#pragma once
// Output of one JSON object a line, as the table tool and the independent readers print it.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace go::testing_support {

// The objects in order; blank lines are passed over, and a line that is not JSON comes back as a
// discarded value (is_discarded()), so a test can say which line was wrong.
std::vector<nlohmann::json> jsonLines(const std::string& text);

}  // namespace go::testing_support
