#pragma once
// The engine fixture with a second engine over a DiskFaultFileSystem, and what fault tests look
// at: the files of a folder as bytes, and whether a message names something.

#include <filesystem>
#include <map>
#include <string>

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
