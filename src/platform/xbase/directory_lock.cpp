#include "platform/xbase/directory_lock.h"

#include "platform/base/process.h"

namespace go::xbase {
namespace {

// The process id the lock file names, or "" when it names none or cannot be read.
std::string holderOf(FileSystem& fs, const std::string& path) {
    Result<std::string> bytes = readWholeFile(fs, path);
    if (!bytes) return {};
    std::string holder = bytes->substr(0, 31);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    return holder;
}

}  // namespace

Result<DirectoryLock> DirectoryLock::acquire(FileSystem& fs, const std::string& dir) {
    const std::string path = joinPath(dir, kLockFileName);
    Result<std::unique_ptr<File>> file = fs.openLocked(path);
    if (!file) {
        if (file.status().code() != StatusCode::Locked) return file.status();
        const std::string holder = holderOf(fs, path);
        return locked("the data directory " + dir + " is in use by another running copy" +
                      (holder.empty() ? std::string() : " (process " + holder + ")"));
    }
    const std::string me = processIdText() + "\n";
    if ((*file)->truncate(0).isOk()) {
        // The process id only names the holder in another copy's message; the lock holds without
        // it, so a failed write costs nothing but that name.
        (void)(*file)->writeAt(0, me.data(), me.size());
    }
    return DirectoryLock(std::move(*file));
}

}  // namespace go::xbase
