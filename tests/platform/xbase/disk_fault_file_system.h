#pragma once
// A FileSystem over the real one on which files that opened go wrong afterwards, as a failing
// disk, a folder without locks or another program cutting the file short would make them: for
// files whose name ends in a chosen suffix, opening fails, size() fails, every lock is refused,
// or the reads
// after the first `reads` fail with IoError or come back short. The messages are the real file
// system's ("cannot read PATH: ..."). Such files are never mapped, so every byte the engine sees
// is read through readAt. Everything else goes through.

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/forwarding_file_system.h"

namespace go::xbase::test {

class DiskFaultFileSystem final : public testing_support::ForwardingFileSystem {
public:
    enum class Fault {
        None,
        FailSize,   // size() fails
        FailRead,   // readAt fails
        ShortRead,  // readAt gives back half of what it could
        FailLock,   // lock() fails
        FailOpen,   // open() fails, as for a file the user may not read
    };

    explicit DiskFaultFileSystem(FileSystem& real = FileSystem::real())
        : ForwardingFileSystem(real) {}

    // Arms `fault` for the files ending in `suffix`: reads number `reads` + 1 onwards (counted
    // over every such file from now) go wrong; open(), size() and lock() fail at once.
    void arm(std::string suffix, Fault fault, uint64_t reads = 0) {
        m_suffix = std::move(suffix);
        m_fault = fault;
        m_readsLeft = reads;
    }
    void disarm() { m_fault = Fault::None; }

    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override;

    // True when `fault` is armed for `path`.
    bool fails(const std::string& path, Fault fault) const {
        return aims(path) && m_fault == fault;
    }
    // The fault of one read of `path`, counting it.
    Fault readFault(const std::string& path) {
        if (!fails(path, Fault::FailRead) && !fails(path, Fault::ShortRead)) return Fault::None;
        if (m_readsLeft > 0) {
            --m_readsLeft;
            return Fault::None;
        }
        return m_fault;
    }
    bool aims(const std::string& path) const {
        return m_fault != Fault::None && path.ends_with(m_suffix);
    }

private:
    std::string m_suffix;
    Fault m_fault = Fault::None;
    uint64_t m_readsLeft = 0;
};

class DiskFaultFile final : public testing_support::ForwardingFile {
public:
    DiskFaultFile(DiskFaultFileSystem& fs, std::unique_ptr<File> real, std::string path)
        : ForwardingFile(std::move(real)), m_fs(fs), m_path(std::move(path)) {}
    std::unique_ptr<FileMapping> mapPrivate(uint64_t length) override {
        if (m_fs.aims(m_path)) return nullptr;
        return real().mapPrivate(length);
    }
    Result<size_t> readAt(uint64_t offset, void* buffer, size_t n) override {
        switch (m_fs.readFault(m_path)) {
            case DiskFaultFileSystem::Fault::FailRead:
                return ioError("cannot read " + m_path + ": Input/output error");
            case DiskFaultFileSystem::Fault::ShortRead: {
                auto got = real().readAt(offset, buffer, n);
                if (!got) return got;
                return *got / 2;
            }
            default:
                return real().readAt(offset, buffer, n);
        }
    }
    Result<uint64_t> size() override {
        if (m_fs.fails(m_path, DiskFaultFileSystem::Fault::FailSize))
            return ioError("cannot stat " + m_path + ": Input/output error");
        return real().size();
    }
    Status lock(uint64_t slot, LockMode mode, LockWait wait) override {
        if (m_fs.fails(m_path, DiskFaultFileSystem::Fault::FailLock))
            return ioError("cannot lock " + m_path + ": No locks available");
        return real().lock(slot, mode, wait);
    }

private:
    DiskFaultFileSystem& m_fs;
    std::string m_path;
};

inline Result<std::unique_ptr<File>> DiskFaultFileSystem::open(const std::string& path,
                                                               OpenMode mode) {
    if (fails(path, Fault::FailOpen)) return ioError("cannot open " + path + ": Permission denied");
    auto file = real().open(path, mode);
    if (!file) return file.status();
    return std::unique_ptr<File>(new DiskFaultFile(*this, std::move(*file), path));
}

}  // namespace go::xbase::test
