#pragma once
// A fresh data directory made by the setup (association 03 of kind 01, empty member tables), for
// tests that run the member tables through the table engine.

#include <filesystem>
#include <string>

#include "setup/data_directory_setup.h"
#include "tests/support/temp_dir.h"

namespace go::members::test_support {

class DataDirectory {
public:
    DataDirectory() {
        setup::SetupOptions o;
        o.dir = m_dir.path() + "/data";
        o.installDir = std::string(GO_SOURCE_DIR) + "/install";
        o.password = "1234";
        o.today = {2025, 6, 30};
        m_ok = setup::setupDataDirectory(FileSystem::real(), o).isOk();
        m_path = o.dir;
    }
    bool ok() const { return m_ok; }
    const std::string& path() const { return m_path; }
    void removeTable(const std::string& name) const {
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(name + ".", 0) == 0) std::filesystem::remove(entry.path());
        }
    }

private:
    ::go::testfs::TempDir m_dir;
    std::string m_path;
    bool m_ok = false;
};

}  // namespace go::members::test_support
