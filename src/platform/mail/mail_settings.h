#pragma once
// mail.json in the data directory: the SMTP server the mailing sends through when one is set.
//
//   {"smtp": {"host": "mail.example.org", "port": 587, "tls": "starttls", "user": "office",
//             "from": "office@example.org", "trust": "mail-server.pem"}}
//
// "tls" is "starttls" (the default), "tls" (TLS from the first byte) or "none". "user" names the
// sign-on; without it nothing is asked and nothing is sent to sign on. "from" is the sender
// address (default: the user when it is an address). "trust" names a PEM file (relative to the
// data directory, or absolute) of certificates trusted besides the system's, for a server with a
// certificate of its own. The password is never kept in the file:
// it is asked at each sign-on. A user over "none" is refused unless the host is the loopback
// address, so that a password never crosses the network in the clear.

#include <optional>
#include <string>

#include "platform/base/file_system.h"
#include "platform/base/status.h"

namespace go::mail {

enum class Tls { StartTls, Tls, None };

struct SmtpSettings {
    std::string host;
    int port = 587;
    Tls tls = Tls::StartTls;
    std::string user;   // empty: no sign-on
    std::string from;   // empty: the user when it holds an at sign
    std::string trust;  // a PEM file of further trusted certificates (full path), or empty
};

inline constexpr const char* kSettingsFile = "mail.json";

// The SMTP settings of `dataDir`; nullopt when there is no mail.json or it names no "smtp".
// Invalid (naming the file and the fault) for a file that is not such an object, a missing host,
// a port outside 1..65535, an unknown "tls", or a user over "none" to a host other than loopback.
Result<std::optional<SmtpSettings>> readSmtpSettings(FileSystem& fs, const std::string& dataDir);

// True for "127.0.0.1" (and the rest of 127/8), "::1" and "localhost".
bool isLoopbackHost(const std::string& host);

}  // namespace go::mail
