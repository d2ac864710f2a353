#pragma once
// A FileSystem over the real one that, while refusing, fails every creation of a file whose name
// ends in a chosen suffix with IoError, as a full disk or a read-only folder would; every other
// call goes through.

#include <memory>
#include <string>
#include <vector>

#include "tests/support/forwarding_file_system.h"

namespace go::xbase::test {

class RefusingFileSystem final : public testing_support::ForwardingFileSystem {
public:
    explicit RefusingFileSystem(std::string suffix, FileSystem& real = FileSystem::real())
        : ForwardingFileSystem(real), m_suffixes{std::move(suffix)} {}
    // Refuses files ending in any of `suffixes`.
    explicit RefusingFileSystem(std::vector<std::string> suffixes,
                                FileSystem& real = FileSystem::real())
        : ForwardingFileSystem(real), m_suffixes(std::move(suffixes)) {}
    void refuse(bool on) { m_refusing = on; }
    // Refuses opening those files for writing too, as a read-only file would.
    void refuseWrites(bool on) { m_refusingWrites = on; }

    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override {
        if (m_refusing &&
            (mode == OpenMode::Create || (m_refusingWrites && mode == OpenMode::ReadWrite)))
            for (const std::string& suffix : m_suffixes)
                if (path.ends_with(suffix)) return ioError("no space left to create " + path);
        return real().open(path, mode);
    }

private:
    std::vector<std::string> m_suffixes;
    bool m_refusing = false;
    bool m_refusingWrites = false;
};

}  // namespace go::xbase::test
