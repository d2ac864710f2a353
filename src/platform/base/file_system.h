#pragma once
// The one seam through which the engine and the settings files reach the disk. The real
// implementation uses POSIX calls; tests substitute versions that fail or stop at a chosen call.
// Paths are the file system's own (UTF-8 on Linux); Big5 names are converted before they get here.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace go {

enum class LockMode {
    Shared,     // held by any number of open files at once
    Exclusive,  // held by one open file, with no shared holder
};

enum class LockWait {
    No,   // refused at once with Locked when another holder is in the way
    Yes,  // waits until the lock can be taken
};

// Memory over the first bytes of a file, private to its owner: it shows the file's bytes until
// the owner writes into it, and what the owner writes there never reaches the file. Bytes the
// owner has not written show later writes to the file too, so an owner that wants its memory
// left as it is writes to a page before it writes over that part of the file.
class FileMapping {
public:
    virtual ~FileMapping() = default;
    virtual char* data() = 0;
    virtual size_t size() const = 0;
};

class File {
public:
    virtual ~File() = default;
    // Maps the first `length` bytes (at most the file's size) privately; nullptr when this file
    // cannot be mapped, and the caller reads it instead.
    virtual std::unique_ptr<FileMapping> mapPrivate(uint64_t length) {
        (void)length;
        return nullptr;
    }
    // Reads up to n bytes at offset; returns how many were read (fewer only at end of file).
    virtual Result<size_t> readAt(uint64_t offset, void* buffer, size_t n) = 0;
    // Writes all n bytes at offset or fails.
    virtual Status writeAt(uint64_t offset, const void* data, size_t n) = 0;
    virtual Result<uint64_t> size() = 0;
    // When the file's bytes last changed, in nanoseconds, as the system keeps it; 0 where it is
    // not known (a caller that compares it then learns nothing from it).
    virtual int64_t modifiedTime() { return 0; }
    virtual Status truncate(uint64_t size) = 0;
    // Makes what was written durable.
    virtual Status sync() = 0;

    // Takes an advisory lock on byte `slot` of this file, tied to this open file (not to the
    // process): it lasts until unlock() or until this File is destroyed, and closing another open
    // of the same file does not drop it. Two Files of one process are two holders. Locked when
    // another holder is in the way (LockWait::No) or when the path no longer names this file (it
    // was replaced by a rename while the lock was taken); IoError when the system refuses.
    // Taking a lock already held changes its mode. A file without locks between holders (one in
    // memory) grants every lock.
    virtual Status lock(uint64_t slot, LockMode mode, LockWait wait) {
        (void)slot, (void)mode, (void)wait;
        return Status::ok();
    }
    virtual Status unlock(uint64_t slot) {
        (void)slot;
        return Status::ok();
    }
};

enum class OpenMode {
    Read,       // existing file, read only
    ReadWrite,  // existing file, read and write
    Create,     // new or emptied file, read and write
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) = 0;
    // Replaces `to` by `from` in one step.
    virtual Status rename(const std::string& from, const std::string& to) = 0;
    virtual Status remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual bool isDirectory(const std::string& path) = 0;
    virtual Status makeDirectory(const std::string& path) = 0;
    // Names (not paths) of the entries of a folder.
    virtual Result<std::vector<std::string>> list(const std::string& dir) = 0;
    // Makes renames and creations in a folder durable.
    virtual Status syncDirectory(const std::string& dir) = 0;
    // Opens `path` for reading and writing (made when missing) and takes an exclusive advisory
    // lock on it without waiting. The lock lasts as long as the returned File; the operating
    // system drops it when the process ends, however it ends. Locked when another holder has it
    // (another process, or another open of the file in this one); IoError when the file cannot be
    // made or locked.
    virtual Result<std::unique_ptr<File>> openLocked(const std::string& path) = 0;

    // The process's real file system.
    static FileSystem& real();
};

// Whole-file helpers on top of the seam.
Result<std::string> readWholeFile(FileSystem& fs, const std::string& path);
// Writes to "<path>.tmp", syncs, renames over path and syncs the folder: a reader sees either the
// old file or the new one, never a half-written one.
Status writeFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes);

// The folder part and the name part of a path ("a/b/c.dbf" -> "a/b", "c.dbf"; "c.dbf" -> ".").
std::string parentOf(const std::string& path);
std::string fileNameOf(const std::string& path);
std::string joinPath(const std::string& dir, const std::string& name);
// True for a path that does not depend on the working directory: "/..." and, as paths stored on
// another system give them, a drive letter ("C:...").
bool isAbsolutePath(const std::string& path);

// Finds `name` in `dir` whatever the case of its ASCII letters: data directories come from systems
// whose file names ignore case. Returns the full path of the existing entry (the exact name wins
// when several match), or an empty string when there is none.
std::string findIgnoringCase(FileSystem& fs, const std::string& dir, const std::string& name);

}  // namespace go
