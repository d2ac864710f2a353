/*
 * Hands calls through unchanged, so that a subclass overrides just those it wants to alter and
 * reaches the wrapped object through real(). The two classes are not tied together: the file
 * system returns the files of the wrapped one as they are. A subclass that wants to change reads
 * or writes must therefore override open() and openLocked() and wrap the result itself.
 */
#pragma once
// A FileSystem and a File that pass every call on to another one, for test file systems that
// change a few calls and leave the rest as they are.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/file_system.h"

namespace go::testing_support {

class ForwardingFile : public File {
public:
    // Takes ownership, so the wrapped file lives exactly as long as this object. It must not be
    // null, since the calls go to it without a check.
    explicit ForwardingFile(std::unique_ptr<File> real) : m_real(std::move(real)) {}
    std::unique_ptr<FileMapping> mapPrivate(uint64_t length) override {
        return m_real->mapPrivate(length);
    }
    Result<size_t> readAt(uint64_t offset, void* buffer, size_t n) override {
        return m_real->readAt(offset, buffer, n);
    }
    Status writeAt(uint64_t offset, const void* data, size_t n) override {
        return m_real->writeAt(offset, data, n);
    }
    Result<uint64_t> size() override { return m_real->size(); }
    Status truncate(uint64_t size) override { return m_real->truncate(size); }
    Status sync() override { return m_real->sync(); }
    Status lock(uint64_t slot, LockMode mode, LockWait wait) override {
        return m_real->lock(slot, mode, wait);
    }
    Status unlock(uint64_t slot) override { return m_real->unlock(slot); }

protected:
    File& real() { return *m_real; }

private:
    std::unique_ptr<File> m_real;
};

class ForwardingFileSystem : public FileSystem {
public:
    explicit ForwardingFileSystem(FileSystem& real) : m_real(real) {}
    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override {
        return m_real.open(path, mode);
    }
    Status rename(const std::string& from, const std::string& to) override {
        return m_real.rename(from, to);
    }
    Status remove(const std::string& path) override { return m_real.remove(path); }
    bool exists(const std::string& path) override { return m_real.exists(path); }
    bool isDirectory(const std::string& path) override { return m_real.isDirectory(path); }
    Status makeDirectory(const std::string& path) override { return m_real.makeDirectory(path); }
    Result<std::vector<std::string>> list(const std::string& dir) override {
        return m_real.list(dir);
    }
    Status syncDirectory(const std::string& dir) override { return m_real.syncDirectory(dir); }
    Result<std::unique_ptr<File>> openLocked(const std::string& path) override {
        return m_real.openLocked(path);
    }

protected:
    FileSystem& real() { return m_real; }

private:
    // Only a reference: the wrapped file system must outlive this object.
    FileSystem& m_real;
};

}  // namespace go::testing_support
