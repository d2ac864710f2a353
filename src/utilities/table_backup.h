#pragma once
// The backup of a list of open tables into a folder: each table's .dbf with its index file and
// memo file, read while the caller holds the table open (between two commits, so never a
// half-written row) and written under their own names. The screen `backup` uses it for an
// association's set; tools that change tables take them exclusively and back up exactly those.

#include <string>
#include <vector>

#include "data/roc_date.h"
#include "platform/base/file_system.h"
#include "platform/xbase/table.h"

namespace go::utilities {

// The files of an open table as they are on disk: the .dbf, then its .cdx and .fpt when present.
std::vector<std::string> filesOfTable(FileSystem& fs, const xbase::Table& table);

// Copies every file of every table into `folder` (which must exist), replacing files of the same
// name, then reads each copy back, compares it and checks the copied tables. Corrupt when a .dbf
// on disk does not hold the committed rows of its open table (someone else is writing it) or a
// copy does not read back the same or does not check clean; the IoError of a failed write.
Status backupTables(FileSystem& fs, const std::vector<const xbase::Table*>& tables,
                    const std::string& folder);

// The dated backup folder for `today` inside the folder the user chose (backup_set.h), made
// when it is missing. Invalid when it would lie inside the data directory `dataDir`; the IoError
// of making it.
Result<std::string> datedBackupFolder(FileSystem& fs, const std::string& chosen,
                                      data::CalendarDate today, const std::string& dataDir);

}  // namespace go::utilities
