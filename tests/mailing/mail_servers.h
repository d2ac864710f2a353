#pragma once
// The mail that the mailing tests send, caught: an SMTP server on 127.0.0.1 (mail_sink.py over
// aiosmtpd) started by the test and stopped when it goes, a recording sendmail program, and the
// stored messages read back by Python's own mail parser.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace go::mailing::test {

inline const std::string kSinkScript = std::string(GO_SOURCE_DIR) + "/tests/mailing/mail_sink.py";
// Debian's own Python, where python3-aiosmtpd installs.
inline const std::string kPython = "/usr/bin/python3";

// An SMTP server that stores what it accepts in its folder; port() is 0 when it did not start.
// With Auth::Offered it takes any sign-on and records it in auth.log of its folder.
// selfSignedCertificate() makes a certificate and key for it that nobody trusts.
class SmtpSink {
public:
    enum class Auth { None, Offered };
    enum class Tls { StartTls, Implicit };
    // With `certificate` and `key` (PEM files) the server offers STARTTLS and requires it, or
    // speaks TLS from the start.
    explicit SmtpSink(Auth auth = Auth::None, const std::string& certificate = {},
                      const std::string& key = {}, Tls tls = Tls::StartTls) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {kPython, kSinkScript, "serve", m_dir.path()};
        if (auth == Auth::Offered) args.push_back("auth");
        if (!certificate.empty())
            args.insert(args.end(), {tls == Tls::StartTls ? "tls" : "smtps", certificate, key});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&m_pid, kPython.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_stdin = in[1];
        if (spawned != 0) {
            m_pid = -1;
            ::close(out[0]);
            return;
        }
        // The first line the server prints is its port; it prints it once it listens.
        FILE* from = ::fdopen(out[0], "r");
        char line[32] = {};
        if (from != nullptr && std::fgets(line, sizeof line, from) != nullptr)
            m_port = std::atoi(line);
        if (from != nullptr) std::fclose(from);
    }
    ~SmtpSink() {
        if (m_stdin >= 0) ::close(m_stdin);
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
    }
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    int port() const { return m_port; }
    const std::string& folder() const { return m_dir.path(); }

private:
    testing_support::TempDir m_dir;
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
};

// A self-signed certificate for 127.0.0.1 with its key, as cert.pem and key.pem in `folder`
// (openssl); false when it could not be made.
inline bool selfSignedCertificate(const std::string& folder) {
    const testing_support::CommandResult r = testing_support::runCommand(
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout " +
        testing_support::quoted(folder + "/key.pem") + " -out " +
        testing_support::quoted(folder + "/cert.pem"));
    return r.exitCode == 0;
}

// The messages stored in `folder` as N.eml, in the order they came.
inline std::vector<std::string> storedMessages(const std::string& folder) {
    std::vector<std::string> paths;
    for (size_t n = 0;; ++n) {
        const std::string path = folder + "/" + std::to_string(n) + ".eml";
        if (!std::filesystem::exists(path)) break;
        paths.push_back(path);
    }
    return paths;
}

// A stored message as Python's parser reads it: headers [[name, value]], subject, text,
// attachments [{filename, bytes (base64)}]; null when it could not be read.
inline nlohmann::json summarise(const std::string& path) {
    testing_support::CommandResult r =
        testing_support::runCommand(kPython + " " + testing_support::quoted(kSinkScript) +
                                    " summarise " + testing_support::quoted(path));
    if (r.exitCode != 0) return nullptr;
    return nlohmann::json::parse(r.output, nullptr, false);
}

// The values of every header named `name` (ASCII case ignored).
inline std::vector<std::string> headers(const nlohmann::json& summary, std::string name) {
    std::vector<std::string> out;
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const auto& h : summary["headers"])
        if (lower(h[0].get<std::string>()) == lower(name)) out.push_back(h[1].get<std::string>());
    return out;
}

// A sendmail program in bin/ of its own folder that stores its arguments (one a line) as
// N.args and what it read as N.eml in record/.
class RecordingSendmail {
public:
    RecordingSendmail() {
        std::filesystem::create_directories(bin());
        std::filesystem::create_directories(record());
        const std::string script = "#!/bin/sh\nn=$(ls " + record() +
                                   " | grep -c '[.]eml$')\nprintf '%s\\n' \"$@\" > " + record() +
                                   "/$n.args\ncat > " + record() + "/$n.eml\n";
        testing_support::writeFile(bin() + "/sendmail", script);
        ::chmod((bin() + "/sendmail").c_str(), 0755);
    }
    std::string bin() const { return m_dir.file("bin"); }
    std::string record() const { return m_dir.file("record"); }

private:
    testing_support::TempDir m_dir;
};

}  // namespace go::mailing::test
