/*
 * Asks the system and the environment for the program's folder, home folder, process id and a new
 * temporary folder, answering failures with a fallback value.
 */
#include "platform/base/process.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/base/file_system.h"

namespace go {

std::string executableDirectory() {
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long target silently, so a completely filled buffer counts as no answer.
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return {};
    return parentOf(std::string(buffer.data(), static_cast<size_t>(n)));
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? home : "/";
}

std::string processIdText() {
    return std::to_string(::getpid());
}

std::string makeTemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path system = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : system) / prefix).string();
    pattern += "XXXXXX";
    // mkdtemp writes the chosen name over the X's in pattern itself.
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

}  // namespace go
