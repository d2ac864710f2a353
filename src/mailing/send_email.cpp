/*
 * Sends one message to a list of members in turn and reports the ones that failed. open() reads
 * the whole list into memory first, so a later send does not touch the table. The view stores the
 * field values with setValue(), leave() decides whether sending is enabled, and send() turns the
 * Big5 values into UTF-8 for the mail interface. Failures before the first message end the send,
 * while failures for single members are collected and shown together.
 */
#include "mailing/send_email.h"

#include "platform/mail/mail_address.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::mailing {
namespace {

// `who` points into the recipient list that send() walks, so that list must stay unchanged while
// failures are held.
struct Failure {
    const Recipient* who;
    std::string why;
};

// A box has room for this many lines; more are counted.
constexpr size_t kReportLines = 20;

// The heading gives the full count even when the lines are cut. With 23 failures it says 23, lists
// the first 20 and ends with a line for the remaining 3.
std::string failureReport(const std::vector<Failure>& failures) {
    std::string text = "下列會員的郵件未能寄出 (共 " + std::to_string(failures.size()) + " 位)：";
    for (size_t i = 0; i < failures.size() && i < kReportLines; ++i) {
        const Failure& f = failures[i];
        text += "\n會員編號[" + text::decodeToUtf8(text::rtrim(f.who->indx)) + "] " +
                text::decodeToUtf8(text::rtrim(f.who->name)) + " <" +
                text::decodeToUtf8(text::trim(f.who->email)) + ">：" + f.why;
    }
    if (failures.size() > kReportLines)
        text += "\n… 另有 " + std::to_string(failures.size() - kReportLines) + " 位未列出";
    return text;
}

// The path as the file system names it (the field holds Big5).
std::string attachmentPath(const std::string& big5) {
    return text::decodeToUtf8(text::trim(big5));
}

}  // namespace

SendEmail::SendEmail(std::vector<Recipient> list, MailFinder findMail, ui::Dialogs& dialogs)
    : m_list(std::move(list)), m_findMail(std::move(findMail)), m_dialogs(dialogs) {}

Result<std::shared_ptr<SendEmail>> SendEmail::open(xbase::Engine& engine,
                                                   const std::string& dataDir, MailFinder findMail,
                                                   ui::Dialogs& dialogs) {
    xbase::Workspace ws(engine);
    std::vector<Recipient> list;
    int indx = -1, name = -1, email = -1;
    Status read =
        xbase::scanOnce(ws, dataDir, "email_tmp", "", [&](const xbase::RecordView& row, uint32_t) {
            // The column positions are looked up on the first row and reused, since `email` is
            // then no longer negative. A column with a negative index gives an empty string
            // instead of being read, and send() skips a member whose address is empty.
            if (email < 0) {
                indx = row.fieldIndex("indx");
                name = row.fieldIndex("name");
                email = row.fieldIndex("email");
            }
            auto raw = [&row](int f) { return f < 0 ? std::string() : std::string(row.raw(f)); };
            list.push_back({raw(indx), raw(name), raw(email)});
            return true;
        });
    if (!read) return read;
    return std::make_shared<SendEmail>(std::move(list), std::move(findMail), dialogs);
}

const std::string& SendEmail::value(Field f) const {
    switch (f) {
        case Field::subject:
            return m_subject;
        case Field::text:
            return m_text;
        // The attachment leaves the switch for the return below it, so the function ends in a
        // return on every path.
        case Field::attachment:
            break;
    }
    return m_attachment;
}

void SendEmail::setValue(Field f, std::string big5) {
    switch (f) {
        case Field::subject:
            m_subject = std::move(big5);
            return;
        case Field::text:
            m_text = std::move(big5);
            return;
        case Field::attachment:
            m_attachment = std::move(big5);
            return;
    }
}

void SendEmail::leave(Field f) {
    // Only leaving the subject changes the enabled state. setValue() does not, so the new subject
    // must be stored before this call.
    if (f == Field::subject) m_sendEnabled = !text::isBlank(m_subject);
}

void SendEmail::chooseAttachment() {
    Result<std::string> path = m_dialogs.openFile({"請選擇磁碟目錄", {}, "", ""});
    // Without a chosen path the earlier attachment stays as it was.
    if (!path) return;
    m_attachment = text::encodeFromUtf8(*path);
}

void SendEmail::send() {
    // The interface is looked up at each send, not when the screen opens. The checks that follow
    // run from attachment to password to sign-on, so a failure in one of them returns before any
    // message is sent.
    Result<std::unique_ptr<mail::MailInterface>> mail = m_findMail();
    if (!mail) {
        m_dialogs.inform(std::string(kNoMail) + "\n" + mail.status().message(), ui::kProgramTitle,
                         ui::Icon::None);
        return;
    }
    mail::OutgoingMessage message;
    message.subject = text::decodeToUtf8(m_subject);
    message.text = text::decodeToUtf8(m_text);
    if (!text::isBlank(m_attachment)) {
        message.attachment = attachmentPath(m_attachment);
        // The file is read here only to learn whether it can be; the message carries its path, not
        // these contents.
        Result<std::string> readable = readWholeFile(FileSystem::real(), message.attachment);
        if (!readable) {
            m_dialogs.inform(
                "附加檔案無法讀取：" + message.attachment + "\n" + readable.status().message(),
                kCaption, ui::Icon::Exclamation);
            return;
        }
    }
    std::string password;
    // An interface without a prompt is signed on to with an empty password. Declining the question
    // ends the send without a message.
    if (std::optional<std::string> prompt = (*mail)->passwordPrompt()) {
        Result<std::string> given = m_dialogs.askPassword(*prompt);
        if (!given) return;
        password = std::move(*given);
    }
    Result<std::unique_ptr<mail::MailSession>> session = (*mail)->signOn(password);
    // Comes after signOn(), which needs the characters, and before the result is tested, so
    // success and failure both pass through it.
    password.assign(password.size(), '\0');
    if (!session) {
        m_dialogs.inform("郵件系統登入失敗，郵件未寄出：\n" + session.status().message(), kCaption,
                         ui::Icon::Stop);
        return;
    }
    std::vector<Failure> failures;
    // One message object serves the whole list; only its recipient changes from turn to turn.
    for (const Recipient& r : m_list) {
        const std::string address = text::trim(r.email);
        // A member without an address is neither mailed nor listed as a failure.
        if (address.empty()) continue;
        message.recipient = text::decodeToUtf8(address);
        // An address that fails the check is recorded without reaching the session, and the loop
        // goes on to the next member.
        if (Status s = mail::checkSingleAddress(address); !s) {
            failures.push_back({&r, s.message()});
            continue;
        }
        if (Status s = (*session)->send(message); !s) failures.push_back({&r, s.message()});
    }
    (*session)->signOff();
    if (!failures.empty())
        m_dialogs.inform(failureReport(failures), kCaption, ui::Icon::Exclamation);
}

MailFinder systemMailFinder(std::string dataDir) {
    // The directory is moved into the closure, so the finder does not depend on the caller's
    // string.
    return [dir = std::move(dataDir)] {
        return mail::findMailInterface(FileSystem::real(), dir, mail::MailEnvironment::system());
    };
}

}  // namespace go::mailing
