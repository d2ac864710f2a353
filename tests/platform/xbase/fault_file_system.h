#pragma once
// A FileSystem over the real one that counts every call that changes a file (write, truncate,
// sync, rename, remove, create) and, at the chosen call, either fails it with IoError or kills the
// process on the spot, after writing only the first half of the bytes of a write, as a crash in the
// middle of the call would leave them.

#include <signal.h>

#include <memory>
#include <string>

#include "platform/base/file_system.h"

namespace go::xbase::test {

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

    // Counts a changing call; true when it must fail. `partial` runs before a kill.
    template <typename Partial>
    bool hit(Partial partial) {
        ++m_calls;
        if (m_fault == Fault::None || m_calls != m_target) return false;
        m_fired = true;
        if (m_fault == Fault::Kill) {
            partial();
            ::raise(SIGKILL);
        }
        return true;
    }
    bool hit() {
        return hit([] {});
    }

    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override;
    Status rename(const std::string& from, const std::string& to) override {
        if (hit()) return ioError("injected: cannot rename " + from);
        return m_real.rename(from, to);
    }
    Status remove(const std::string& path) override {
        if (hit()) return ioError("injected: cannot delete " + path);
        return m_real.remove(path);
    }
    bool exists(const std::string& path) override { return m_real.exists(path); }
    bool isDirectory(const std::string& path) override { return m_real.isDirectory(path); }
    Status makeDirectory(const std::string& path) override { return m_real.makeDirectory(path); }
    Result<std::vector<std::string>> list(const std::string& dir) override {
        return m_real.list(dir);
    }
    Status syncDirectory(const std::string& dir) override {
        if (hit()) return ioError("injected: cannot sync " + dir);
        return m_real.syncDirectory(dir);
    }
    Result<std::unique_ptr<File>> openLocked(const std::string& path) override;

private:
    FileSystem& m_real;
    uint64_t m_calls = 0;
    uint64_t m_target = 0;
    Fault m_fault = Fault::None;
    bool m_fired = false;
};

class FaultFile final : public File {
public:
    FaultFile(FaultFileSystem& fs, std::unique_ptr<File> real, std::string path)
        : m_fs(fs), m_real(std::move(real)), m_path(std::move(path)) {}
    Result<size_t> readAt(uint64_t offset, void* buffer, size_t n) override {
        return m_real->readAt(offset, buffer, n);
    }
    Status writeAt(uint64_t offset, const void* data, size_t n) override {
        // Half the bytes, then the kill: whether that half got written is what the crash leaves.
        if (m_fs.hit([&] { (void)m_real->writeAt(offset, data, n / 2); }))
            return ioError("injected: cannot write " + m_path);
        return m_real->writeAt(offset, data, n);
    }
    Result<uint64_t> size() override { return m_real->size(); }
    Status truncate(uint64_t size) override {
        if (m_fs.hit()) return ioError("injected: cannot truncate " + m_path);
        return m_real->truncate(size);
    }
    Status sync() override {
        if (m_fs.hit()) return ioError("injected: cannot sync " + m_path);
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
};

inline Result<std::unique_ptr<File>> FaultFileSystem::open(const std::string& path, OpenMode mode) {
    if (mode == OpenMode::Create && hit()) return ioError("injected: cannot create " + path);
    auto file = m_real.open(path, mode);
    if (!file) return file.status();
    return std::unique_ptr<File>(new FaultFile(*this, std::move(*file), path));
}

inline Result<std::unique_ptr<File>> FaultFileSystem::openLocked(const std::string& path) {
    if (hit()) return ioError("injected: cannot lock " + path);
    auto file = m_real.openLocked(path);
    if (!file) return file.status();
    return std::unique_ptr<File>(new FaultFile(*this, std::move(*file), path));
}

}  // namespace go::xbase::test
