#pragma once
// A FileSystem over the real one that, while refusing, fails every creation of a file whose name
// ends in a chosen suffix with IoError, as a full disk or a read-only folder would; every other
// call goes through.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/file_system.h"

namespace go::xbase::test {

class RefusingFileSystem final : public FileSystem {
public:
    explicit RefusingFileSystem(std::string suffix, FileSystem& real = FileSystem::real())
        : m_suffixes{std::move(suffix)}, m_real(real) {}
    // Refuses files ending in any of `suffixes`.
    explicit RefusingFileSystem(std::vector<std::string> suffixes,
                                FileSystem& real = FileSystem::real())
        : m_suffixes(std::move(suffixes)), m_real(real) {}
    void refuse(bool on) { m_refusing = on; }
    // Refuses opening those files for writing too, as a read-only file would.
    void refuseWrites(bool on) { m_refusingWrites = on; }

    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override {
        if (m_refusing &&
            (mode == OpenMode::Create || (m_refusingWrites && mode == OpenMode::ReadWrite)))
            for (const std::string& suffix : m_suffixes)
                if (path.ends_with(suffix)) return ioError("no space left to create " + path);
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

private:
    std::vector<std::string> m_suffixes;
    FileSystem& m_real;
    bool m_refusing = false;
    bool m_refusingWrites = false;
};

}  // namespace go::xbase::test
