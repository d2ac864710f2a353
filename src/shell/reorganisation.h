#pragma once
// The database reorganisation of association 03: c03, i03, o03, di03 and do03, in this order,
// each opened exclusively, its deleted rows removed and every tag rebuilt. A table that is missing
// or busy is left untouched and reported by name; "資料重整完畢!" is shown only when all five
// were reorganised. A table whose index holds tags kept in another program's order (which this
// program never rewrites unasked) is rebuilt in this program's order only when the user says so;
// otherwise it too is left as it is and reported.

#include <array>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/ui/dialogs.h"

namespace go::shell {

inline constexpr std::array<const char*, 5> kReorganisedTables = {"c03", "i03", "o03", "di03",
                                                                  "do03"};

// Packs and reindexes one table of the data directory by its name, through new files and a
// rename; fails with NotFound when the table is missing and Locked when it is in use.
class TableMaintenance {
public:
    virtual ~TableMaintenance() = default;
    virtual Status packAndReindex(const std::string& table) = 0;
    // The tags of `table` kept in another program's order (asked after packAndReindex was
    // refused); empty when there are none, and when the table is missing or busy.
    virtual std::vector<std::string> foreignTags(const std::string& table) = 0;
    // Rebuilds those tags, and every other, in this program's order.
    virtual Status retag(const std::string& table, const std::vector<std::string>& tags) = 0;
};

// Returns true when all five tables were reorganised.
bool reorganise(TableMaintenance& tables, ui::Dialogs& dialogs);

}  // namespace go::shell
