#pragma once
// The table upgrade programs: for each, its question, whether it closes with "更新完成", the
// tables it replaces, the tables it only reads, what refuses it, and how it builds its new
// tables. Every program works on the tables of association 03 or on the shared tables.
//
// Each new table is made empty from the layout and tags of its template; the template's own rows
// are added only to a table that had no rows, since before the rows added back they would add
// rows to the data and change its order (a second association row in front of the first in
// citem1 would change which association is current). The rows are added back from the held
// table itself (the scratch table abctmp receives the same rows and stays for reference), so
// every value the new layout can hold is kept, and each value cut to fit is noted.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "upgrades/upgrade_work.h"

namespace go::upgrades {

struct UpgradeProgram {
    std::string id;                   // "c03_modi"
    std::string question;             // asked first, UTF-8
    bool closing = false;             // ends with "更新完成"
    std::vector<std::string> tables;  // replaced (held, offered for backup, swapped in)
    std::vector<std::string> reads;   // only read (held too)
    // With the tables held: why the program must not run (a message for the user, UTF-8), or
    // empty. The errors of reading the tables.
    std::function<Result<std::string>(UpgradeWork&)> refusal;
    // Builds the new tables in the work's staging folder.
    std::function<Status(UpgradeWork&)> build;
};

// The ten programs.
const std::vector<UpgradeProgram>& upgradePrograms();
// The program with that id, or nullptr.
const UpgradeProgram* findUpgrade(std::string_view id);

// The receipt number as the income upgrade stores it: ten bytes, the value without leading and
// trailing blanks behind as many zeros as fill ten ("123" -> "0000000123", "A12" ->
// "0000000A12"); a blank number stays blank, so that receipts without a number do not all get
// the same one. A longer value keeps its last ten bytes.
std::string paddedReceiptNumber(std::string_view stored);
// The change-log date in its nine-byte form: the last nine bytes of a blank and the value
// without leading and trailing blanks; an empty date stays empty.
std::string nineByteDate(std::string_view stored);
// A six-digit date of the old member table ("850315") as ROC date text (" 85/03/15"); an empty
// value stays empty.
std::string sixDigitDate(std::string_view stored);

}  // namespace go::upgrades
