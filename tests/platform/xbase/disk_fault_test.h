#pragma once
// The engine fixture with a second engine over a DiskFaultFileSystem, and what fault tests look
// at: the files of a folder as bytes, which of them changed, and whether a message names
// something.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "disk_fault_file_system.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/files.h"

namespace go::xbase::test {

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename().string()] = testing_support::readFile(e.path().string());
    return files;
}

// The names of the files added, removed or changed in `dir` since `before` was taken.
inline std::vector<std::string> changedFiles(const std::string& dir,
                                             const std::map<std::string, std::string>& before) {
    const auto now = snapshot(dir);
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : now) {
        auto it = before.find(name);
        if (it == before.end() || it->second != bytes) changed.push_back(name);
    }
    for (const auto& [name, bytes] : before)
        if (!now.count(name)) changed.push_back(name);
    return changed;
}

inline bool mentions(const Status& s, const std::string& what) {
    return s.message().find(what) != std::string::npos;
}

class DiskFaultTest : public testing_support::EngineTest {
protected:
    using Fault = DiskFaultFileSystem::Fault;
    DiskFaultFileSystem fs;
    Engine faulty{fs, EngineOptions{false}};
};

}  // namespace go::xbase::test
