/*
 * Chooses what outgoing mail goes through and which sender it carries. findMailInterface() reads
 * the settings first: an SMTP section decides the matter, and only without one does findSendmail()
 * search the PATH and then the fixed paths. The sender comes from the settings where they name
 * one, else from the environment.
 */
#include "platform/mail/mail_interface.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/mail/vmime_mail.h"

namespace go::mail {
namespace {

bool isExecutableFile(FileSystem& fs, const std::string& path) {
    return !path.empty() && fs.exists(path) && !fs.isDirectory(path) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

MailEnvironment MailEnvironment::system() {
    MailEnvironment env;
    if (const char* p = std::getenv("PATH")) env.path = p;
    std::string user = "guildoffice";
    if (const char* u = std::getenv("LOGNAME"); u != nullptr && *u != '\0') user = u;
    char host[HOST_NAME_MAX + 1] = {};
    // The array starts zeroed and its last byte is kept out of the call, so a name cut short still
    // ends in a zero.
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0')
        std::snprintf(host, sizeof host, "localhost");
    env.defaultSender = user + "@" + host;
    return env;
}

std::string findSendmail(const MailEnvironment& env) {
    FileSystem& fs = FileSystem::real();
    size_t start = 0;
    // At the last entry end is the size and start becomes size + 1, which ends the loop. Empty
    // entries are skipped, so they do not stand for the current folder.
    while (start <= env.path.size()) {
        size_t end = env.path.find(':', start);
        if (end == std::string::npos) end = env.path.size();
        const std::string dir = env.path.substr(start, end - start);
        if (!dir.empty() && isExecutableFile(fs, joinPath(dir, "sendmail")))
            return joinPath(dir, "sendmail");
        start = end + 1;
    }
    for (const std::string& fixed : env.fixedSendmails)
        if (isExecutableFile(fs, fixed)) return fixed;
    return {};
}

Result<std::unique_ptr<MailInterface>> findMailInterface(FileSystem& fs, const std::string& dataDir,
                                                         const MailEnvironment& env) {
    Result<MailSettings> settings = readMailSettings(fs, dataDir);
    if (!settings) return settings.status();
    std::string sender = settings->from;
    if (settings->smtp) {
        const std::string& user = settings->smtp->user;
        // A user name that holds an @ serves as the sender address; a plain one gives way to the
        // default. user refers into settings->smtp, so it must not be read after the move below.
        if (sender.empty()) sender = user.find('@') != std::string::npos ? user : env.defaultSender;
        return makeSmtpMail(std::move(*settings->smtp), std::move(sender));
    }
    if (sender.empty()) sender = env.defaultSender;
    std::string program = findSendmail(env);
    if (!program.empty()) return makeSendmailMail(std::move(program), std::move(sender));
    return notFound(
        "請安裝 sendmail 相容的郵件程式 (/usr/sbin/sendmail)，或在資料目錄的 mail.json 設定 SMTP "
        "伺服器。");
}

}  // namespace go::mail
