/*
 * Carries out the file interface with POSIX calls and builds whole-file and path helpers on top of
 * it. PosixFileSystem opens a descriptor and hands it to a PosixFile, which owns it until
 * destroyed; closing it also ends the locks taken through it. Failed system calls mostly become a
 * Status whose text comes from errno, so that text must be built before another call can change
 * errno. The whole-file helpers work through whichever FileSystem they are given. The path helpers
 * work on the text alone, except findIgnoringCase, which asks the given FileSystem.
 */
#include "platform/base/file_system.h"

#include "platform/base/ascii.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace go {
namespace {

// Reads errno at the moment it runs, so call it straight after the failed system call, before any
// clean-up such as close.
std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Owns the mapped range and unmaps it on destruction. The mapping does not need the descriptor it
// was made from, so it may outlive the PosixFile.
class PosixMapping final : public FileMapping {
public:
    PosixMapping(char* data, size_t size) : m_data(data), m_size(size) {}
    ~PosixMapping() override { ::munmap(m_data, m_size); }
    char* data() override { return m_data; }
    size_t size() const override { return m_size; }

private:
    char* m_data;
    size_t m_size;
};

class PosixFile final : public File {
public:
    PosixFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    ~PosixFile() override { ::close(m_fd); }

    std::unique_ptr<FileMapping> mapPrivate(uint64_t length) override {
        // mmap refuses a length of zero, and a length beyond SIZE_MAX would be cut short by the
        // cast below. nullptr sends the caller to readAt instead.
        if (length == 0 || length > SIZE_MAX) return nullptr;
        // MAP_PRIVATE makes pages copy-on-write, which is why PROT_WRITE is allowed even on a
        // descriptor opened for reading only.
        void* at = ::mmap(nullptr, static_cast<size_t>(length), PROT_READ | PROT_WRITE, MAP_PRIVATE,
                          m_fd, 0);
        if (at == MAP_FAILED) return nullptr;
        return std::make_unique<PosixMapping>(static_cast<char*>(at), static_cast<size_t>(length));
    }

    Result<size_t> readAt(uint64_t offset, void* buffer, size_t n) override {
        size_t done = 0;
        auto* out = static_cast<char*>(buffer);
        while (done < n) {
            // pread may deliver less than asked, so the loop goes on from offset + done. It leaves
            // the descriptor's file position alone, so reads at different offsets do not disturb
            // each other.
            ssize_t got = ::pread(m_fd, out + done, n - done, static_cast<off_t>(offset + done));
            if (got < 0) {
                if (errno == EINTR) continue;
                return ioError(describe("cannot read", m_path));
            }
            // Zero bytes means end of file: the count so far is returned as a success, and the
            // caller must compare it with n.
            if (got == 0) break;
            done += static_cast<size_t>(got);
        }
        return done;
    }

    Status writeAt(uint64_t offset, const void* data, size_t n) override {
        size_t done = 0;
        const auto* in = static_cast<const char*>(data);
        while (done < n) {
            ssize_t put = ::pwrite(m_fd, in + done, n - done, static_cast<off_t>(offset + done));
            if (put < 0) {
                // A signal stopped the call before anything was written; the same piece is tried
                // again.
                if (errno == EINTR) continue;
                return ioError(describe("cannot write", m_path));
            }
            done += static_cast<size_t>(put);
        }
        return Status::ok();
    }

    Result<uint64_t> size() override {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) return ioError(describe("cannot stat", m_path));
        return static_cast<uint64_t>(st.st_size);
    }

    int64_t modifiedTime() override {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) return 0;
        // Seconds and the nanosecond remainder joined in one count: 2 s and 5 ns give 2000000005.
        return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }

    Status truncate(uint64_t size) override {
        // A size beyond the present end lengthens the file with zero bytes.
        if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0)
            return ioError(describe("cannot truncate", m_path));
        return Status::ok();
    }

    Status sync() override {
        // fdatasync flushes the bytes and the metadata needed to read them back, such as a new
        // size, but may leave the timestamps for later.
        if (::fdatasync(m_fd) != 0) return ioError(describe("cannot sync", m_path));
        return Status::ok();
    }

    // Open-file-description locks: owned by this descriptor, so another descriptor of the same
    // file (in this process or another) is another holder, and closing it drops nothing here.
    Status lock(uint64_t slot, LockMode mode, LockWait wait) override {
        // The braces matter: the F_OFD commands demand that l_pid be zero.
        struct flock fl {};
        // A write lock needs a descriptor open for writing, so Exclusive on a file opened with
        // OpenMode::Read ends as IoError below.
        fl.l_type = mode == LockMode::Shared ? F_RDLCK : F_WRLCK;
        fl.l_whence = SEEK_SET;
        // The slot is a byte position used as a name for the lock. It may lie past the end of the
        // file, and the byte itself is neither read nor changed.
        fl.l_start = static_cast<off_t>(slot);
        fl.l_len = 1;
        const int command = wait == LockWait::Yes ? F_OFD_SETLKW : F_OFD_SETLK;
        while (::fcntl(m_fd, command, &fl) != 0) {
            // A signal can interrupt the wait of F_OFD_SETLKW; go back to waiting rather than
            // report a failure.
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EACCES)
                return locked(m_path + " is in use by another program");
            return ioError(describe("cannot lock", m_path));
        }
        // A rename may have put another file at the path while this one waited or was opened;
        // a lock on the old file guards nothing.
        struct stat mine {
        }, named{};
        // Inode numbers are unique only within one device, so both are compared. A path that no
        // longer exists fails stat and is treated like a replaced file.
        if (::fstat(m_fd, &mine) != 0 || ::stat(m_path.c_str(), &named) != 0 ||
            mine.st_ino != named.st_ino || mine.st_dev != named.st_dev) {
            (void)unlock(slot);
            return locked(m_path + " was replaced while it was being opened; open it again");
        }
        return Status::ok();
    }

    Status unlock(uint64_t slot) override {
        struct flock fl {};
        fl.l_type = F_UNLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(slot);
        fl.l_len = 1;
        // Releasing a slot that is not held succeeds too.
        if (::fcntl(m_fd, F_OFD_SETLK, &fl) != 0) return ioError(describe("cannot unlock", m_path));
        return Status::ok();
    }

private:
    int m_fd;
    std::string m_path;
};

class PosixFileSystem final : public FileSystem {
public:
    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override {
        // O_CLOEXEC keeps the descriptor out of programs started by exec; an inherited copy would
        // keep the locks alive after this File is closed.
        int flags = O_CLOEXEC;
        switch (mode) {
            case OpenMode::Read:
                flags |= O_RDONLY;
                break;
            case OpenMode::ReadWrite:
                flags |= O_RDWR;
                break;
            case OpenMode::Create:
                flags |= O_RDWR | O_CREAT | O_TRUNC;
                break;
        }
        int fd = ::open(path.c_str(), flags, 0644);
        if (fd < 0) {
            if (errno == ENOENT) return notFound("file not found: " + path);
            // A refusal for lack of rights or a read-only file system is reported as Locked, not
            // IoError, so callers that test the code see it together with files in use.
            if (errno == EACCES || errno == EPERM || errno == EROFS)
                return locked(describe("no access to", path));
            return ioError(describe("cannot open", path));
        }
        // Made as a unique_ptr<File> at once: a unique_ptr<PosixFile> would need two implicit
        // conversions to become the Result, and C++ allows one.
        return std::unique_ptr<File>(new PosixFile(fd, path));
    }

    Status rename(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0)
            return ioError(describe("cannot rename " + from + " to", to));
        return Status::ok();
    }

    Status remove(const std::string& path) override {
        // A file that is already gone counts as deleted, so a clean-up may be repeated.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return ioError(describe("cannot delete", path));
        return Status::ok();
    }

    bool exists(const std::string& path) override {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    }

    bool isDirectory(const std::string& path) override {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    Status makeDirectory(const std::string& path) override {
        // An entry already at the path counts as success. Missing parent folders are not made;
        // that case fails.
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
            return ioError(describe("cannot make folder", path));
        return Status::ok();
    }

    Result<std::vector<std::string>> list(const std::string& dir) override {
        DIR* d = ::opendir(dir.c_str());
        if (!d) return ioError(describe("cannot list", dir));
        std::vector<std::string> names;
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(std::move(n));
        }
        ::closedir(d);
        return names;
    }

    Status syncDirectory(const std::string& dir) override {
        // A folder can be opened for reading only, which is enough for fsync to flush its entries.
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return ioError(describe("cannot open folder", dir));
        int rc = ::fsync(fd);
        ::close(fd);
        if (rc != 0) return ioError(describe("cannot sync folder", dir));
        return Status::ok();
    }

    Result<std::unique_ptr<File>> openLocked(const std::string& path) override {
        // There is no O_TRUNC, so what the file already holds survives being opened, even when the
        // lock is then refused.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return ioError(describe("cannot make the lock file", path));
        // flock ties the lock to this open file, so the close in PosixFile's destructor releases
        // it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // The Status is built before close, which could overwrite errno.
            const Status refused = errno == EWOULDBLOCK
                                       ? locked(path + " is locked by another holder")
                                       : ioError(describe("cannot lock", path));
            ::close(fd);
            return refused;
        }
        return std::unique_ptr<File>(new PosixFile(fd, path));
    }
};

}  // namespace

FileSystem& FileSystem::real() {
    // Built on first use and kept until the program exits, so callers may hold on to the
    // reference.
    static PosixFileSystem fs;
    return fs;
}

Result<std::string> readWholeFile(FileSystem& fs, const std::string& path) {
    auto file = fs.open(path, OpenMode::Read);
    if (!file) return file.status();
    auto size = (*file)->size();
    if (!size) return size.status();
    std::string bytes(static_cast<size_t>(*size), '\0');
    auto got = (*file)->readAt(0, bytes.data(), bytes.size());
    if (!got) return got.status();
    // The file may have shrunk between size() and readAt; without this cut the text would end in
    // zero bytes that were never in the file.
    bytes.resize(*got);
    return bytes;
}

// The order carries the guarantee: write, sync, close, rename, sync the folder. Renaming before
// the sync could leave the final name on incomplete data after a crash. The temporary name is
// fixed, so two writers of the same path at once would share it.
Status writeFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".tmp";
    {
        // The inner block closes the file before the rename. A failed write or sync returns from
        // here with the temporary file still there; Create empties it next time.
        auto file = fs.open(tmp, OpenMode::Create);
        if (!file) return file.status();
        GO_TRY((*file)->writeAt(0, bytes.data(), bytes.size()));
        GO_TRY((*file)->sync());
    }
    Status renamed = fs.rename(tmp, path);
    if (!renamed) {
        // The failed rename is the fault to report; a temporary file left behind is emptied by the
        // next attempt.
        (void)fs.remove(tmp);
        return renamed;
    }
    // A failure here is reported although the new file is already in place: the rename happened,
    // but may not survive a power loss.
    return fs.syncDirectory(parentOf(path));
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // The slash of a file directly under the root is kept, as "/c.dbf" would otherwise give an
    // empty folder.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // A path that ends in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    // Undoes parentOf for a bare name: "c.dbf" has the folder ".", and joining the two gives
    // "c.dbf" again, not "./c.dbf".
    if (dir.empty() || dir == ".") return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool isAbsolutePath(const std::string& path) {
    return !path.empty() && (path.front() == '/' || (path.size() > 1 && path[1] == ':'));
}

std::string findIgnoringCase(FileSystem& fs, const std::string& dir, const std::string& name) {
    const std::string exact = joinPath(dir, name);
    // Trying the exact name first makes it win over other spellings and spares listing the folder.
    if (fs.exists(exact)) return exact;
    auto names = fs.list(dir.empty() ? "." : dir);
    // A folder that cannot be listed gives the same empty answer as a missing name; the reason is
    // lost.
    if (!names) return {};
    // With several spellings and no exact one, the first in the order of list() wins, and the
    // system promises no order.
    for (const auto& n : *names)
        if (equalsIgnoringAsciiCase(n, name)) return joinPath(dir, n);
    return {};
}

}  // namespace go
