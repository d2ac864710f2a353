#pragma once
// The file set that a backup copies and a restore brings back for one association with code NN:
// the tables cNN, fNN, iNN, oNN, diNN, doNN and the change log cNNbak, each with its index file
// and memo file when it has them; the dated backup folder; the names under which a restore sets
// the current files aside; and the checks on the folders the user picks.

#include <string>
#include <vector>

#include "data/roc_date.h"
#include "platform/base/file_system.h"

namespace go::utilities {

struct SetTable {
    std::string name;         // "c03", "c03bak"
    std::string asidePrefix;  // "c" ... "do", "cbak" for the change log
};

// The seven tables of association `code` in the order of the set.
std::vector<SetTable> setTables(const std::string& code);

// The backup folder for `today` inside `chosen`: chosen + "/" + YYMMDD.
std::string datedFolder(const std::string& chosen, data::CalendarDate today);

// The set-aside name of a file of table `t` whose extension is `ext` (".dbf", ".cdx", ".fpt"),
// made from the month, day and minute `stamp` ("030742") and the set's `suffix` ("" or "_2"):
// c030742.bak, c030742.cdx.bak, c030742_2.bak, c030742.cdx_2.bak.
std::string asideName(const SetTable& t, const std::string& ext, const std::string& stamp,
                      const std::string& suffix);

// "MMDDmm" of the date and time.
std::string asideStamp(data::CalendarDate today, data::TimeOfDay time);

// The smallest suffix ("", "_2", "_3" ...) for which no set-aside name of any file of the set
// (.dbf, .cdx, .fpt of every table) is taken in `dataDir`, whatever the case of its letters.
std::string freeAsideSuffix(FileSystem& fs, const std::string& dataDir,
                            const std::vector<SetTable>& tables, const std::string& stamp);

// True when `path` is `dir` itself or lies inside it (both resolved to absolute paths first).
bool isSameOrInside(const std::string& path, const std::string& dir);

}  // namespace go::utilities
