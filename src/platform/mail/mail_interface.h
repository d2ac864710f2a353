#pragma once
// The mail interface the mailing screen relies on, in its order: is a transport installed, sign
// on, send each message, sign off. Two transports stand behind it: an SMTP server set in the data
// directory's mail.json (mail_settings.h), which wins when it is there, and otherwise the system's
// sendmail-compatible program. Messages are composed by the MIME library: the subject and text
// are UTF-8 in encoded words and parts, so no value can add a header or a recipient.
//
// No call changes the process's current folder: each restores it before it returns.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/file_system.h"
#include "platform/base/status.h"

namespace go::mail {

struct OutgoingMessage {
    std::string recipient;   // one bare address (mail_address.h)
    std::string subject;     // UTF-8
    std::string text;        // UTF-8
    std::string attachment;  // the path of one file to attach, or empty
};

// A signed-on transport.
class MailSession {
public:
    virtual ~MailSession() = default;
    // Sends one message to its one recipient. Invalid for a recipient that is not one address
    // (nothing is sent); IoError with the server's or the program's answer otherwise.
    virtual Status send(const OutgoingMessage& message) = 0;
    // Ends the session; a session that is dropped signs off too.
    virtual void signOff() = 0;
};

class MailInterface {
public:
    virtual ~MailInterface() = default;
    // What sign-on asks for a password (UTF-8), or nullopt when it asks nothing.
    virtual std::optional<std::string> passwordPrompt() const = 0;
    // Signs on; `password` is used only when passwordPrompt() asks for one, and is kept only
    // in memory until the session ends. IoError with the server's answer when it is refused.
    virtual Result<std::unique_ptr<MailSession>> signOn(const std::string& password) = 0;
    // "SMTP host:port" or the sendmail program's path: what the messages go through.
    virtual std::string describe() const = 0;
};

// Where the transports are looked for.
struct MailEnvironment {
    std::string path;  // the PATH search list (':'-separated)
    std::vector<std::string> fixedSendmails = {"/usr/sbin/sendmail", "/usr/lib/sendmail"};
    // The sender when mail.json names none: user@host of this session.
    std::string defaultSender;

    // This process's PATH, and the login name and host name as the sender.
    static MailEnvironment system();
};

// The sendmail program: "sendmail" on the PATH, then each fixed path; the first that is an
// executable file. Empty when there is none.
std::string findSendmail(const MailEnvironment& env);

// The installed transport for the data directory `dataDir`. NotFound with what to set up when
// neither is there; the errors of readMailSettings for a faulty mail.json.
Result<std::unique_ptr<MailInterface>> findMailInterface(FileSystem& fs, const std::string& dataDir,
                                                         const MailEnvironment& env);

}  // namespace go::mail
