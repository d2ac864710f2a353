#pragma once
// The consistency check of a table's files, as the table tool's `check` runs it: the header, the
// record length and count against the file size, every deletion mark, every memo link, and every
// tag of the .cdx against the rows (its keys rebuilt from the rows must equal the stored ones, in
// the stored order). Reads only; never writes.

#include <string>
#include <vector>

#include "platform/base/file_system.h"

namespace go::xbase {

struct CheckReport {
    // One line per fault, naming the file and the place ("c03.dbf: record 7: ...").
    std::vector<std::string> faults;
    // Things worth saying that are not faults (rows after the counted ones from an append cut
    // short, which the next append overwrites).
    std::vector<std::string> notes;
    bool clean() const { return faults.empty(); }
};

// Checks the table at `dbfPath` with its memo and index files found beside it.
CheckReport checkTable(FileSystem& fs, const std::string& dbfPath);

}  // namespace go::xbase
