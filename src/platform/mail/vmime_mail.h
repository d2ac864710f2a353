#pragma once
// The two transports of the mail interface over vmime: SMTP with the settings of mail.json, and
// the sendmail program.

#include <memory>
#include <string>

#include "platform/mail/mail_interface.h"
#include "platform/mail/mail_settings.h"

namespace go::mail {

// `sender` is the address the messages come from.
std::unique_ptr<MailInterface> makeSmtpMail(SmtpSettings settings, std::string sender);
std::unique_ptr<MailInterface> makeSendmailMail(std::string program, std::string sender);

}  // namespace go::mail
