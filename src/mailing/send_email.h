#pragma once
// The mailing screen send_email ("郵件傳送作業"): one message with the same subject, text and
// optional attached file to every member of the list the member browse wrote into email_tmp.
// "傳送郵件" is enabled when the subject field is left holding a subject. A send asks nothing and,
// when every message went out, says nothing; afterwards one box lists the members whose message
// could not be sent and why. A failed message stops nothing else. Qt-free: field values are Big5.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mail/mail_interface.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/workspace.h"

namespace go::mailing {

// One member of the list, Big5 bytes as email_tmp holds them.
struct Recipient {
    std::string indx, name, email;
};

// Finds the installed mail interface, as mail::findMailInterface does.
using MailFinder = std::function<Result<std::unique_ptr<mail::MailInterface>>()>;

class SendEmail {
public:
    enum class Field { subject, text, attachment };

    SendEmail(std::vector<Recipient> list, MailFinder findMail, ui::Dialogs& dialogs);

    // The screen over email_tmp of `dataDir`, read in a workspace of the screen's own; the errors
    // of reading it.
    static Result<std::shared_ptr<SendEmail>> open(xbase::Engine& engine,
                                                   const std::string& dataDir, MailFinder findMail,
                                                   ui::Dialogs& dialogs);

    const std::vector<Recipient>& list() const { return m_list; }
    const std::string& value(Field f) const;
    void setValue(Field f, std::string big5);
    // The focus left field `f`.
    void leave(Field f);

    bool sendEnabled() const { return m_sendEnabled; }

    // "附加檔案選擇": a chosen file's full path goes into the attachment field.
    void chooseAttachment();
    // "傳送郵件".
    void send();
    // "離　　開".
    void end() { m_closed = true; }
    bool closed() const { return m_closed; }

    static constexpr const char* kCaption = "郵件傳送作業";
    static constexpr const char* kNoMail = "您的電腦並未安裝 MAPI，因此電子郵件無法執行 !";

private:
    std::vector<Recipient> m_list;
    MailFinder m_findMail;
    ui::Dialogs& m_dialogs;
    std::string m_subject, m_text, m_attachment;
    bool m_sendEnabled = false;
    bool m_closed = false;
};

// The finder of the real system: mail.json of `dataDir`, then the sendmail program.
MailFinder systemMailFinder(std::string dataDir);

}  // namespace go::mailing
