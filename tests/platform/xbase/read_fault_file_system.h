#pragma once
// A FileSystem over the real one whose reads go wrong after a file opened cleanly, as a failing
// disk or another program cutting the file short would make them: for files whose name ends in
// a chosen suffix, size() fails, or the reads after the first `reads` fail with IoError or come
// back short. The messages are the real file system's ("cannot read PATH: ..."). Such files are
// never mapped, so every byte the engine sees is read through readAt. Everything else goes
// through.

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/forwarding_file_system.h"

namespace go::xbase::test {

class ReadFaultFileSystem final : public testing_support::ForwardingFileSystem {
public:
    enum class Fault {
        None,
        FailSize,   // size() fails
        FailRead,   // readAt fails
        ShortRead,  // readAt gives back half of what it could
    };

    explicit ReadFaultFileSystem(FileSystem& real = FileSystem::real())
        : ForwardingFileSystem(real) {}

    // Arms `fault` for the files ending in `suffix`: reads number `reads` + 1 onwards (counted
    // over every such file from now) go wrong; size() fails at once.
    void arm(std::string suffix, Fault fault, uint64_t reads = 0) {
        m_suffix = std::move(suffix);
        m_fault = fault;
        m_readsLeft = reads;
    }
    void disarm() { m_fault = Fault::None; }

    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override;

    // The fault armed for `path`, and for a read the fault of this one read, counting it.
    Fault sizeFault(const std::string& path) const {
        return aims(path) && m_fault == Fault::FailSize ? m_fault : Fault::None;
    }
    Fault readFault(const std::string& path) {
        if (!aims(path) || m_fault == Fault::FailSize) return Fault::None;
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

class ReadFaultFile final : public testing_support::ForwardingFile {
public:
    ReadFaultFile(ReadFaultFileSystem& fs, std::unique_ptr<File> real, std::string path)
        : ForwardingFile(std::move(real)), m_fs(fs), m_path(std::move(path)) {}
    std::unique_ptr<FileMapping> mapPrivate(uint64_t length) override {
        if (m_fs.aims(m_path)) return nullptr;
        return real().mapPrivate(length);
    }
    Result<size_t> readAt(uint64_t offset, void* buffer, size_t n) override {
        switch (m_fs.readFault(m_path)) {
            case ReadFaultFileSystem::Fault::FailRead:
                return ioError("cannot read " + m_path + ": Input/output error");
            case ReadFaultFileSystem::Fault::ShortRead: {
                auto got = real().readAt(offset, buffer, n);
                if (!got) return got;
                return *got / 2;
            }
            default:
                return real().readAt(offset, buffer, n);
        }
    }
    Result<uint64_t> size() override {
        if (m_fs.sizeFault(m_path) != ReadFaultFileSystem::Fault::None)
            return ioError("cannot stat " + m_path + ": Input/output error");
        return real().size();
    }

private:
    ReadFaultFileSystem& m_fs;
    std::string m_path;
};

inline Result<std::unique_ptr<File>> ReadFaultFileSystem::open(const std::string& path,
                                                               OpenMode mode) {
    auto file = real().open(path, mode);
    if (!file) return file.status();
    return std::unique_ptr<File>(new ReadFaultFile(*this, std::move(*file), path));
}

}  // namespace go::xbase::test
