#pragma once
// mail.json in the data directory: the sender of the mailing and the SMTP server it sends through
// when one is set.
//
//   {"from": "office@example.org",
//    "smtp": {"host": "mail.example.org", "port": 587, "tls": "starttls", "user": "office",
//             "trust": "mail-server.pem"}}
//
// "from" is the sender address for either transport (default: the SMTP user when it is an
// address, otherwise login@host). "tls" is "starttls" (the default), "tls" (TLS from the first
// byte) or "none". "user" names the sign-on; without it nothing is asked and nothing is sent to
// sign on. "trust" names a PEM file (relative to the data directory, or absolute) of
// certificates trusted besides the system's, for a server with a certificate of its own. The
// password is never kept in the file: it is asked at each sign-on. A user over "none" is
// refused unless the host is the loopback address, so that a password never crosses the
// network in the clear.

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
    std::string trust;  // a PEM file of further trusted certificates (full path), or empty
};

struct MailSettings {
    std::string from;  // the sender; empty: not set
    std::optional<SmtpSettings> smtp;
};

inline constexpr const char* kSettingsFile = "mail.json";

// The settings of `dataDir`; empty ones when there is no mail.json, no smtp when it names none.
// Invalid (naming the file and the fault) for a file that is not such an object, a "from" that
// is not one address, a missing host, a port outside 1..65535, an unknown "tls", a "trust" file
// that is not there, or a user over "none" to a host other than loopback.
Result<MailSettings> readMailSettings(FileSystem& fs, const std::string& dataDir);

// True for "127.0.0.1" (and the rest of 127/8), "::1" and "localhost".
bool isLoopbackHost(const std::string& host);

}  // namespace go::mail
