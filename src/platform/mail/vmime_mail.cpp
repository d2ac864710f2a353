/*
 * Sends mail through vmime, either to an SMTP server or through a local sendmail program. Both
 * mail classes only hold settings until signOn, where signOnWith checks the sender, creates a
 * vmime session, lets a callback configure the transport and connects it. The resulting
 * VmimeSession composes one message per send, turns it into bytes itself and hands those to the
 * transport. Properties such as the sign-on data sit in the vmime session, so they must be set
 * before connecting and are cleared at sign-off. Failures come back as Status or Result values;
 * vmime's exceptions are caught here.
 */
#include "platform/mail/vmime_mail.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vmime/platforms/posix/posixHandler.hpp>
#include <vmime/vmime.hpp>

#include "platform/mail/mail_address.h"

namespace go::mail {
namespace {

// Sets vmime up once for the process: the POSIX platform, and a UTF-8 file name given both as an
// RFC 2231 parameter and as an encoded word, for mail readers that know only one of them.
void setUpVmime() {
    static std::once_flag once;
    std::call_once(once, [] {
        vmime::platform::setHandler<vmime::platforms::posix::posixHandler>();
        vmime::generationContext::getDefaultContext().setEncodedParameterValueMode(
            vmime::generationContext::PARAMETER_VALUE_RFC2231_AND_RFC2047);
    });
}

// Puts the current folder back as it was when it goes: a transport may change it.
class FolderKeeper {
public:
    // When the folder cannot be read the path stays empty, and the destructor then changes
    // nothing. The current folder belongs to the whole process, not to one thread.
    FolderKeeper() { m_dir = std::filesystem::current_path(m_error); }
    ~FolderKeeper() {
        if (!m_dir.empty()) std::filesystem::current_path(m_dir, m_error);
    }
    FolderKeeper(const FolderKeeper&) = delete;
    FolderKeeper& operator=(const FolderKeeper&) = delete;

private:
    std::error_code m_error;
    std::filesystem::path m_dir;
};

// A server that says nothing for this long is given up.
class Timeout final : public vmime::net::timeoutHandler {
public:
    // vmime polls this while it waits and calls resetTimeOut when there is progress, so the limit
    // covers a silence and not the length of a whole transfer. The steady clock keeps a change of
    // the system time from ending or stretching the wait.
    bool isTimeOut() override { return std::chrono::steady_clock::now() - m_start > kLimit; }
    void resetTimeOut() override { m_start = std::chrono::steady_clock::now(); }
    // False tells vmime to abandon the operation; true would make it go on waiting.
    bool handleTimeOut() override { return false; }

private:
    static constexpr std::chrono::seconds kLimit{60};
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

class TimeoutFactory final : public vmime::net::timeoutHandlerFactory {
public:
    vmime::shared_ptr<vmime::net::timeoutHandler> create() override {
        return vmime::make_shared<Timeout>();
    }
};

// The certificates of a PEM file, added to `out`; those that do not parse are passed over.
void importCertificates(
    const std::string& pem,
    std::vector<vmime::shared_ptr<vmime::security::cert::X509Certificate>>& out) {
    static constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
    static constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
    size_t start = pem.find(kBegin);
    while (start != std::string::npos) {
        // The search for the end mark begins at this block's start, and the import gets both marks
        // and the text between them. A block without an end mark ends the loop, and the
        // certificates already added stay in `out`.
        const size_t end = pem.find(kEnd, start);
        if (end == std::string::npos) break;
        const size_t stop = end + kEnd.size();
        auto cert = vmime::security::cert::X509Certificate::import(
            reinterpret_cast<const vmime::byte_t*>(pem.data() + start), stop - start);
        if (cert) out.push_back(cert);
        start = pem.find(kBegin, stop);
    }
}

// The system's trusted roots and the certificates of `trustFile` (when given), for TLS.
Result<vmime::shared_ptr<vmime::security::cert::defaultCertificateVerifier>> verifier(
    const std::string& trustFile) {
    auto v = vmime::make_shared<vmime::security::cert::defaultCertificateVerifier>();
    std::vector<vmime::shared_ptr<vmime::security::cert::X509Certificate>> roots;
    // A system bundle that cannot be read is not an error: the roots are then just those of the
    // trust file, if there is one. A trust file that was named must be readable and give at least
    // one certificate.
    if (Result<std::string> system =
            readWholeFile(FileSystem::real(), "/etc/ssl/certs/ca-certificates.crt")) {
        importCertificates(*system, roots);
    }
    std::vector<vmime::shared_ptr<vmime::security::cert::X509Certificate>> trusted;
    if (!trustFile.empty()) {
        Result<std::string> own = readWholeFile(FileSystem::real(), trustFile);
        if (!own) return own.status();
        importCertificates(*own, trusted);
        if (trusted.empty()) return invalid(trustFile + "：沒有可用的憑證");
        // The file's certificates go into both lists: as roots they can vouch for a server
        // certificate they issued, and as trusted certificates they can match the server's own.
        roots.insert(roots.end(), trusted.begin(), trusted.end());
    }
    v->setX509RootCAs(roots);
    v->setX509TrustedCerts(trusted);
    return v;
}

// A one-line subject: a line break typed or pasted into it becomes a blank.
std::string oneLine(std::string s) {
    // Each character is replaced singly, so "a\r\nb" gets two blanks. UTF-8 text stays whole,
    // because these byte values never occur inside a multi-byte character.
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return s;
}

// `attachment` holds the bytes of the file m.attachment names.
Result<vmime::shared_ptr<vmime::message>> compose(const std::string& sender,
                                                  const OutgoingMessage& m,
                                                  const std::string& attachment) {
    // The recipient is checked before vmime parses it. This failure and vmime's own while building
    // are returned before send touches the transport, so an open connection stays usable for the
    // next message.
    if (Status s = checkSingleAddress(m.recipient); !s) return s;
    try {
        vmime::messageBuilder mb;
        mb.setExpeditor(vmime::mailbox(vmime::emailAddress(sender)));
        mb.getRecipients().appendAddress(
            vmime::make_shared<vmime::mailbox>(vmime::emailAddress(m.recipient)));
        mb.setSubject(vmime::text(oneLine(m.subject), vmime::charsets::UTF_8));
        mb.getTextPart()->setCharset(vmime::charsets::UTF_8);
        mb.getTextPart()->setText(vmime::make_shared<vmime::stringContentHandler>(m.text));
        if (!m.attachment.empty()) {
            // Only the last part of the path goes into the message, not the sender's folders.
            const std::string name = fileNameOf(m.attachment);
            mb.appendAttachment(vmime::make_shared<vmime::fileAttachment>(
                vmime::make_shared<vmime::stringContentHandler>(attachment),
                vmime::word(name, vmime::charsets::UTF_8),
                vmime::mediaType("application/octet-stream")));
        }
        return mb.construct();
    } catch (const vmime::exception& e) {
        return invalid(e.what());
    }
}

// One vmime transport, connected at sign-on and again after a send that failed left it closed.
class VmimeSession final : public MailSession {
public:
    VmimeSession(vmime::shared_ptr<vmime::net::session> session,
                 vmime::shared_ptr<vmime::net::transport> transport, std::string sender)
        : m_session(std::move(session)),
          m_transport(std::move(transport)),
          m_sender(std::move(sender)) {}
    ~VmimeSession() override { signOff(); }

    Status connect() {
        FolderKeeper keep;
        try {
            // Exceptions become a status here because startSession decides by that status whether
            // to hand out the session.
            m_transport->connect();
            return Status::ok();
        } catch (const vmime::exception& e) {
            return ioError(e.what());
        } catch (const std::exception& e) {
            return ioError(e.what());
        }
    }

    Status send(const OutgoingMessage& message) override {
        // The same file goes to every member: it is read once.
        if (message.attachment != m_attachmentPath) {
            // The old path is forgotten before reading and the new one is stored only after
            // success, so a failed read is tried again by the next send. Sending files A, A, B
            // reads twice; a change to A on disk between the first two sends is not picked up.
            m_attachmentPath.clear();
            m_attachmentBytes.clear();
            if (!message.attachment.empty()) {
                Result<std::string> bytes = readWholeFile(FileSystem::real(), message.attachment);
                if (!bytes) return bytes.status();
                m_attachmentBytes = std::move(*bytes);
            }
            m_attachmentPath = message.attachment;
        }
        Result<vmime::shared_ptr<vmime::message>> msg =
            compose(m_sender, message, m_attachmentBytes);
        if (!msg) return msg.status();
        FolderKeeper keep;
        try {
            // Generated here with 7-bit headers, whatever the server offers (a transport would
            // write raw UTF-8 headers to a server that takes them).
            vmime::generationContext ctx(vmime::generationContext::getDefaultContext());
            ctx.setInternationalizedEmailSupport(false);
            std::string bytes;
            vmime::utility::outputStreamStringAdapter out(bytes);
            (*msg)->generate(ctx, out);
            vmime::mailboxList to;
            to.appendMailbox(
                vmime::make_shared<vmime::mailbox>(vmime::emailAddress(message.recipient)));
            vmime::utility::inputStreamStringAdapter in(bytes);
            // After a failed send dropped the connection, the next one reconnects here with the
            // properties still held by the session. Without this, one failure would end the whole
            // mailing.
            if (!m_transport->isConnected()) m_transport->connect();
            const vmime::mailbox from{vmime::emailAddress(m_sender)};
            // The size must be that of the generated bytes the stream reads from, which is why the
            // message is written to a string first.
            m_transport->send(from, to, in, bytes.size(), nullptr, from);
            return Status::ok();
        } catch (const vmime::exception& e) {
            // A failure may leave the SMTP dialogue half way through a message, so the connection
            // is closed and not reused.
            drop();
            return ioError(e.what());
        } catch (const std::exception& e) {
            drop();
            return ioError(e.what());
        }
    }

    // May run twice, once by the caller and once from the destructor: drop skips a closed
    // transport, and clearing empty properties does nothing.
    void signOff() override {
        FolderKeeper keep;
        drop();
        // The password goes with the session's properties.
        m_session->getProperties().removeAllProperties();
    }

private:
    void drop() {
        // Closing may throw when the server has already gone. The exception must stop here, since
        // drop also runs from the destructor, where an escaping one would end the program.
        try {
            if (m_transport->isConnected()) m_transport->disconnect();
        } catch (const std::exception&) {
            // The connection is gone either way.
        }
    }

    vmime::shared_ptr<vmime::net::session> m_session;
    vmime::shared_ptr<vmime::net::transport> m_transport;
    std::string m_sender;
    std::string m_attachmentPath, m_attachmentBytes;
};

Result<std::unique_ptr<MailSession>> startSession(
    vmime::shared_ptr<vmime::net::session> session,
    vmime::shared_ptr<vmime::net::transport> transport, std::string sender) {
    // Set before connecting, so that the wait for the server's greeting is limited too.
    transport->setTimeoutHandlerFactory(vmime::make_shared<TimeoutFactory>());
    auto s =
        std::make_unique<VmimeSession>(std::move(session), std::move(transport), std::move(sender));
    // On failure `s` is destroyed on return, and its destructor clears the properties, the
    // password among them.
    if (Status c = s->connect(); !c) return c;
    return std::unique_ptr<MailSession>(std::move(s));
}

using Session = vmime::shared_ptr<vmime::net::session>;
using Transport = vmime::shared_ptr<vmime::net::transport>;

// Checks the sender, makes a session and the transport `make` sets up over it, and connects.
Result<std::unique_ptr<MailSession>> signOnWith(
    const std::string& sender, const std::function<Result<Transport>(Session)>& make) {
    // The address is checked first, so a bad sender fails before any connection is tried.
    if (Status s = checkSingleAddress(sender); !s)
        return invalid("寄件人 " + sender + "：" + s.message());
    setUpVmime();
    FolderKeeper keep;
    try {
        Session session = vmime::net::session::create();
        // `make` runs at once and is not kept, so the callers' lambdas may capture their arguments
        // by reference. It may fail with a status or with a vmime exception; both end as a failed
        // Result.
        Result<Transport> transport = make(session);
        if (!transport) return transport.status();
        return startSession(session, *transport, sender);
    } catch (const vmime::exception& e) {
        return ioError(e.what());
    }
}

class SmtpMail final : public MailInterface {
public:
    SmtpMail(SmtpSettings settings, std::string sender)
        : m_s(std::move(settings)), m_sender(std::move(sender)) {}

    std::optional<std::string> passwordPrompt() const override {
        // No user means no prompt, and signOn then leaves the password it is given unused.
        if (m_s.user.empty()) return std::nullopt;
        return "請輸入 " + m_s.user + " 在郵件伺服器 " + m_s.host + " 的密碼：";
    }

    Result<std::unique_ptr<MailSession>> signOn(const std::string& password) override {
        return signOnWith(m_sender, [&](Session session) -> Result<Transport> {
            // The scheme chooses TLS from the first byte, the properties below the upgrade. With
            // StartTls, host mail.example.org and port 587 this gives smtp on 587 with both TLS
            // properties true; with Tls it gives smtps with both false.
            vmime::utility::url url(m_s.tls == Tls::Tls ? "smtps" : "smtp", m_s.host,
                                    static_cast<vmime::port_t>(m_s.port));
            Transport transport = session->getTransport(url);
            transport->setProperty("connection.tls", m_s.tls == Tls::StartTls);
            // Makes the connection fail when the server does not offer STARTTLS; without it the
            // session would carry on unencrypted.
            transport->setProperty("connection.tls.required", m_s.tls == Tls::StartTls);
            transport->setProperty("options.need-authentication", !m_s.user.empty());
            if (!m_s.user.empty()) {
                transport->setProperty("auth.username", m_s.user);
                transport->setProperty("auth.password", password);
            }
            // The verifier is built at each sign-on, so a changed trust file takes effect at the
            // next one. A trust file that cannot be used stops the sign-on before anything is
            // sent.
            if (m_s.tls != Tls::None) {
                auto v = verifier(m_s.trust);
                if (!v) return v.status();
                transport->setCertificateVerifier(*v);
            }
            return transport;
        });
    }

    std::string describe() const override {
        return "SMTP " + m_s.host + ":" + std::to_string(m_s.port);
    }

private:
    SmtpSettings m_s;
    std::string m_sender;
};

class SendmailMail final : public MailInterface {
public:
    SendmailMail(std::string program, std::string sender)
        : m_program(std::move(program)), m_sender(std::move(sender)) {}

    std::optional<std::string> passwordPrompt() const override { return std::nullopt; }

    Result<std::unique_ptr<MailSession>> signOn(const std::string& password) override {
        (void)password;
        return signOnWith(m_sender, [this](Session session) -> Result<Transport> {
            // The URL only selects vmime's sendmail transport; the program it runs comes from
            // "binpath".
            Transport transport =
                session->getTransport(vmime::utility::url("sendmail://localhost"));
            transport->setProperty("binpath", m_program);
            return transport;
        });
    }

    std::string describe() const override { return m_program; }

private:
    std::string m_program;
    std::string m_sender;
};

}  // namespace

// Nothing is checked or contacted yet: a bad sender address or an unreachable server shows up at
// signOn.
std::unique_ptr<MailInterface> makeSmtpMail(SmtpSettings settings, std::string sender) {
    return std::make_unique<SmtpMail>(std::move(settings), std::move(sender));
}

std::unique_ptr<MailInterface> makeSendmailMail(std::string program, std::string sender) {
    return std::make_unique<SendmailMail>(std::move(program), std::move(sender));
}

}  // namespace go::mail
