#pragma once
// A throw-away data directory for shell tests: pswd.mem with a verifier, optionally C03.CDX.

#include <filesystem>
#include <string>

#include "data/password_verifier.h"
#include "platform/base/file_system.h"
#include "platform/memvars/mem_file.h"

namespace go::shell::testing {

class TempDataDir {
public:
    TempDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "go_shell_XXXXXX").string();
        m_path = mkdtemp(tmpl.data());
    }
    ~TempDataDir() { std::filesystem::remove_all(m_path); }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    // pswd.mem with the verifier of `password` (upper case, as the box delivers it).
    void writePassword(const std::string& password, const std::string& carried = "0042") const {
        const int v = data::passwordVerifier(password);
        (void)memvars::saveTextVar(FileSystem::real(), file("pswd.mem"), "pswd",
                                   data::formatStoredPassword(v, carried));
    }
    std::string storedPswd() const {
        auto r = memvars::loadTextVar(FileSystem::real(), file("pswd.mem"), "pswd");
        return r ? *r : std::string("<none>");
    }
    void touch(const std::string& name, const std::string& bytes = "x") const {
        (void)writeFileAtomically(FileSystem::real(), file(name), bytes);
    }

private:
    std::string m_path;
};

}  // namespace go::shell::testing
