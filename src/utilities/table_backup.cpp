/*
 * Copies open tables file by file into a folder and checks the copies. backupTables compares the
 * .dbf bytes it read with the open table's rows before it writes those same bytes, then checks the
 * copied tables in a second pass. The first failure ends the work and leaves the files copied so
 * far. datedBackupFolder makes a dated folder outside the data directory.
 */
#include "utilities/table_backup.h"

#include "platform/xbase/table_check.h"
#include "utilities/backup_set.h"
#include "utilities/verified_copy.h"

namespace go::utilities {

namespace {

uint32_t littleEndian32(std::string_view b, size_t at) {
    uint32_t v = 0;
    // Goes from the highest byte down: 03 01 00 00 gives 259. The caller makes sure that four
    // bytes are there.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The .dbf bytes on disk must hold exactly the committed rows of the open table.
Status matchesOpenTable(const xbase::Table& table, std::string_view bytes) {
    const xbase::DbfHeader& h = table.header();
    // With a 296-byte header and 10 records of 41 bytes the file needs at least 706 bytes; more is
    // accepted.
    const size_t rows = h.headerLength + static_cast<size_t>(table.recordCount()) * h.recordLength;
    const std::string name = table.fileName();
    if (bytes.size() < rows || bytes.size() < 8 || littleEndian32(bytes, 4) != table.recordCount())
        return corrupt(name + ": the file on disk does not hold the rows of the open table");
    for (uint32_t r = 1; r <= table.recordCount(); ++r) {
        // Records count from 1, so with those sizes record 3 starts at 296 + 82 = 378.
        const size_t at = h.headerLength + static_cast<size_t>(r - 1) * h.recordLength;
        if (bytes.substr(at, h.recordLength) != table.record(r))
            return corrupt(name + ": record " + std::to_string(r) +
                           " on disk differs from the open table");
    }
    return Status::ok();
}

}  // namespace

std::vector<std::string> filesOfTable(FileSystem& fs, const xbase::Table& table) {
    std::vector<std::string> files{table.path()};
    if (!table.indexPath().empty() && fs.exists(table.indexPath()))
        files.push_back(table.indexPath());
    if (!table.memoPath().empty()) files.push_back(table.memoPath());
    return files;
}

Status backupTables(FileSystem& fs, const std::vector<const xbase::Table*>& tables,
                    const std::string& folder) {
    for (const xbase::Table* table : tables) {
        for (const std::string& file : filesOfTable(fs, *table)) {
            Result<std::string> bytes = readWholeFile(fs, file);
            if (!bytes) return bytes.status();
            if (file == table->path()) GO_TRY(matchesOpenTable(*table, *bytes));
            GO_TRY(writeVerified(fs, joinPath(folder, fileNameOf(file)), *bytes));
        }
    }
    for (const xbase::Table* table : tables) {
        // By now the index and memo files lie beside the copied .dbf.
        const xbase::CheckReport report =
            xbase::checkTable(fs, joinPath(folder, table->fileName()));
        if (!report.clean()) return corrupt(report.faults.front());
    }
    return Status::ok();
}

Result<std::string> datedBackupFolder(FileSystem& fs, const std::string& chosen,
                                      data::CalendarDate today, const std::string& dataDir) {
    const std::string folder = datedFolder(chosen, today);
    // Tested before the folder is made, so a refusal leaves nothing behind.
    if (isSameOrInside(folder, dataDir)) return invalid(folder + " lies inside the data directory");
    if (!fs.isDirectory(folder)) GO_TRY(fs.makeDirectory(folder));
    return folder;
}

}  // namespace go::utilities
