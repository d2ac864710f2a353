#pragma once
// A throw-away data directory for shell tests: pswd.mem with a verifier, optionally C03.CDX.

#include <cstdio>
#include <cstdlib>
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
        mustWrite(memvars::saveTextVar(FileSystem::real(), file("pswd.mem"), "pswd",
                                       data::formatStoredPassword(v, carried)));
    }
    std::string storedPswd() const {
        auto r = memvars::loadTextVar(FileSystem::real(), file("pswd.mem"), "pswd");
        return r ? *r : std::string("<none>");
    }
    void touch(const std::string& name, const std::string& bytes = "x") const {
        mustWrite(writeFileAtomically(FileSystem::real(), file(name), bytes));
    }

private:
    // The gtest and the Qt tests share this fixture: a file it cannot write into its own fresh
    // folder ends the run with the reason, since no test could mean anything after it.
    static void mustWrite(const Status& s) {
        if (s) return;
        std::fprintf(stderr, "shell test fixture: %s\n", s.message().c_str());
        std::abort();
    }

    std::string m_path;
};

}  // namespace go::shell::testing
