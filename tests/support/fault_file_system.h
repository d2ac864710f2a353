#pragma once
// A FileSystem over the real one that counts and logs every call that changes a file (write,
// truncate, sync, rename, remove, create) and, at the chosen call, either fails it with IoError or
// kills the process on the spot, after writing only the first half of the bytes of a write, as a
// crash in the middle of the call would leave them.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/file_system.h"

namespace go::testing_support {

class FaultFileSystem final : public FileSystem {
public:
    enum class Fault { None, Fail, Kill };

    explicit FaultFileSystem(FileSystem& real = FileSystem::real()) : m_real(real) {}

    // Arms the fault at the n-th changing call from now (1 = the next one).
    void arm(uint64_t n, Fault fault) {
        m_target = m_calls + n;
        m_fault = fault;
    }
    void disarm() { m_fault = Fault::None; }
    uint64_t calls() const { return m_calls; }
    bool fired() const { return m_fired; }

    // The changing calls, in order, one line each, with file names but not their folders:
    // "create c03.cdx.tmp", "write c03.dbf 488+37" (offset+length), "truncate c03.dbf 525",
    // "sync c03.dbf", "rename c03.cdx.tmp c03.cdx", "remove c03.cdx", "sync folder".
    const std::vector<std::string>& log() const { return m_log; }
    void clearLog() { m_log.clear(); }

    // Counts and logs a changing call; true when it must fail. `partial` runs before a kill.
    template <typename Partial>
    bool hit(std::string call, Partial partial) {
        ++m_calls;
        m_log.push_back(std::move(call));
        if (m_fault == Fault::None || m_calls != m_target) return false;
        m_fired = true;
        if (m_fault == Fault::Kill) {
            partial();
            ::raise(SIGKILL);
        }
        return true;
    }
    bool hit(std::string call) {
        return hit(std::move(call), [] {});
    }

    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override;
    Status rename(const std::string& from, const std::string& to) override {
        if (hit("rename " + fileNameOf(from) + " " + fileNameOf(to)))
            return ioError("injected: cannot rename " + from);
        return m_real.rename(from, to);
    }
    Status remove(const std::string& path) override {
        if (hit("remove " + fileNameOf(path))) return ioError("injected: cannot delete " + path);
        return m_real.remove(path);
    }
    bool exists(const std::string& path) override { return m_real.exists(path); }
    bool isDirectory(const std::string& path) override { return m_real.isDirectory(path); }
    Status makeDirectory(const std::string& path) override { return m_real.makeDirectory(path); }
    Result<std::vector<std::string>> list(const std::string& dir) override {
        return m_real.list(dir);
    }
    Status syncDirectory(const std::string& dir) override {
        if (hit("sync folder")) return ioError("injected: cannot sync " + dir);
        return m_real.syncDirectory(dir);
    }
    Result<std::unique_ptr<File>> openLocked(const std::string& path) override;

private:
    FileSystem& m_real;
    uint64_t m_calls = 0;
    uint64_t m_target = 0;
    Fault m_fault = Fault::None;
    bool m_fired = false;
    std::vector<std::string> m_log;
};

class FaultFile final : public File {
public:
    FaultFile(FaultFileSystem& fs, std::unique_ptr<File> real, std::string path)
        : m_fs(fs), m_real(std::move(real)), m_path(std::move(path)), m_name(fileNameOf(m_path)) {}
    std::unique_ptr<FileMapping> mapPrivate(uint64_t length) override {
        return m_real->mapPrivate(length);
    }
    Result<size_t> readAt(uint64_t offset, void* buffer, size_t n) override {
        return m_real->readAt(offset, buffer, n);
    }
    Status writeAt(uint64_t offset, const void* data, size_t n) override {
        // Half the bytes, then the kill: whether that half got written is what the crash leaves.
        const std::string call =
            "write " + m_name + " " + std::to_string(offset) + "+" + std::to_string(n);
        if (m_fs.hit(call, [&] { (void)m_real->writeAt(offset, data, n / 2); }))
            return ioError("injected: cannot write " + m_path);
        return m_real->writeAt(offset, data, n);
    }
    Result<uint64_t> size() override { return m_real->size(); }
    Status truncate(uint64_t size) override {
        if (m_fs.hit("truncate " + m_name + " " + std::to_string(size)))
            return ioError("injected: cannot truncate " + m_path);
        return m_real->truncate(size);
    }
    Status sync() override {
        if (m_fs.hit("sync " + m_name)) return ioError("injected: cannot sync " + m_path);
        return m_real->sync();
    }
    Status lock(uint64_t slot, LockMode mode, LockWait wait) override {
        return m_real->lock(slot, mode, wait);
    }
    Status unlock(uint64_t slot) override { return m_real->unlock(slot); }

private:
    FaultFileSystem& m_fs;
    std::unique_ptr<File> m_real;
    std::string m_path;
    std::string m_name;
};

inline Result<std::unique_ptr<File>> FaultFileSystem::open(const std::string& path, OpenMode mode) {
    if (mode == OpenMode::Create && hit("create " + fileNameOf(path)))
        return ioError("injected: cannot create " + path);
    auto file = m_real.open(path, mode);
    if (!file) return file.status();
    return std::unique_ptr<File>(new FaultFile(*this, std::move(*file), path));
}

inline Result<std::unique_ptr<File>> FaultFileSystem::openLocked(const std::string& path) {
    if (hit("lock " + fileNameOf(path))) return ioError("injected: cannot lock " + path);
    auto file = m_real.openLocked(path);
    if (!file) return file.status();
    return std::unique_ptr<File>(new FaultFile(*this, std::move(*file), path));
}

// Runs `work` in a child process over a FaultFileSystem that kills it at its n-th changing file
// call; true when the child was killed there (false when the work ended first, or the child died
// of something else).
inline bool killedAtFileCall(uint64_t n, const std::function<void(FaultFileSystem&)>& work) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        FaultFileSystem fs;
        fs.arm(n, FaultFileSystem::Fault::Kill);
        work(fs);
        _exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGKILL;
}

}  // namespace go::testing_support
