#pragma once
// The address parser city_bak: asks nothing; makes the table `city` anew (it is opened by this
// program alone), appends one row per member of c03 in table order whose mailing address is not
// a post-office box (address_parser.h), numbered 1, 2, ... without gaps, and then shows for review
// the rows whose parts, joined again, are not as long as the parsed text. The review edits the
// rows of `city` through the table's buffered handle.

#include <cstddef>
#include <string>

#include "platform/base/status.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/engine.h"

namespace go::address_tools {

struct CityRun {
    size_t rows = 0;      // rows written to city
    size_t reviewed = 0;  // of those, rows shown for review
};

// The run; the errors of reading c03 and of making and writing city (Locked when city is open
// elsewhere).
Result<CityRun> runCityBak(xbase::Engine& engine, const std::string& dataDir, ui::Dialogs& dialogs);

// The maintenance entry: the run, a failure shown in the stop box.
void runCityBakEntry(xbase::Engine& engine, const std::string& dataDir, ui::Dialogs& dialogs);

}  // namespace go::address_tools
