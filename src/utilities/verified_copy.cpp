/*
 * Checks a written file by reading it whole into memory and comparing it byte for byte, so a
 * missing or an extra byte counts as a difference too.
 */
#include "utilities/verified_copy.h"

namespace go::utilities {

Status writeVerified(FileSystem& fs, const std::string& path, std::string_view bytes) {
    GO_TRY(writeFileAtomically(fs, path, bytes));
    return compareFile(fs, path, bytes);
}

Status compareFile(FileSystem& fs, const std::string& path, std::string_view bytes) {
    Result<std::string> back = readWholeFile(fs, path);
    if (!back) return back.status();
    if (*back != bytes) return corrupt(path + ": the copy differs from the original");
    return Status::ok();
}

}  // namespace go::utilities
