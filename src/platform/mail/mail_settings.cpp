/*
 * Reads the mail settings from the data directory and refuses a faulty file with a message that
 * starts with its path. No file, or a file without an smtp section, is a good result with smtp
 * left unset, which sends findMailInterface() on to sendmail. The smtp values are gathered in a
 * local and stored only after the last check.
 */
#include "platform/mail/mail_settings.h"

#include <nlohmann/json.hpp>

#include "platform/mail/mail_address.h"

namespace go::mail {
namespace {

Status fault(const std::string& path, const std::string& what) {
    return invalid(path + ": " + what);
}

}  // namespace

bool isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.starts_with("127.");
}

Result<MailSettings> readMailSettings(FileSystem& fs, const std::string& dataDir) {
    const std::string path = joinPath(dataDir, kSettingsFile);
    MailSettings settings;
    if (!fs.exists(path)) return settings;
    Result<std::string> bytes = readWholeFile(fs, path);
    if (!bytes) return bytes.status();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fault(path, "不是正確的 JSON 物件");
    if (doc.contains("from")) {
        if (!doc["from"].is_string()) return fault(path, "from 必須是文字");
        settings.from = doc["from"].get<std::string>();
        if (Status s = checkSingleAddress(settings.from); !s)
            return fault(path, "寄件人 (from) " + settings.from + "：" + s.message());
    }
    if (!doc.contains("smtp")) return settings;
    const nlohmann::json& smtp = doc["smtp"];
    if (!smtp.is_object()) return fault(path, "\"smtp\" 必須是物件");
    // A missing key gives empty text, a value of another type gives nullopt. Thus one test below
    // covers the four keys, and each of them may be left out as far as this step goes.
    auto text = [&smtp](const char* key) -> std::optional<std::string> {
        if (!smtp.contains(key)) return std::string();
        if (!smtp[key].is_string()) return std::nullopt;
        return smtp[key].get<std::string>();
    };
    SmtpSettings s;
    std::optional<std::string> host = text("host"), user = text("user"), tls = text("tls"),
                               trust = text("trust");
    if (!host || !user || !tls || !trust) return fault(path, "設定值必須是文字");
    if (!trust->empty()) {
        // A relative path counts from the data directory, not from the process's current folder.
        s.trust = trust->front() == '/' ? *trust : joinPath(dataDir, *trust);
        if (!fs.exists(s.trust)) return fault(path, "找不到 trust 指定的憑證檔 " + s.trust);
    }
    s.host = *host;
    s.user = *user;
    if (s.host.empty()) return fault(path, "未設定 SMTP 主機 (host)");
    if (smtp.contains("port")) {
        if (!smtp["port"].is_number_integer()) return fault(path, "port 必須是數字");
        s.port = smtp["port"].get<int>();
    }
    // Outside the branch above, so the port that SmtpSettings starts with is checked as well.
    if (s.port < 1 || s.port > 65535) return fault(path, "port 必須介於 1 與 65535");
    if (tls->empty() || *tls == "starttls") {
        s.tls = Tls::StartTls;
    } else if (*tls == "tls") {
        s.tls = Tls::Tls;
    } else if (*tls == "none") {
        s.tls = Tls::None;
    } else {
        return fault(path, "tls 必須是 starttls、tls 或 none");
    }
    // A user name implies a password at sign-on, so an unencrypted connection is accepted only
    // without a user or to this same machine. It needs host, user and tls, hence its place after
    // all three are set.
    if (s.tls == Tls::None && !s.user.empty() && !isLoopbackHost(s.host))
        return fault(path, "未加密 (tls: none) 的連線不可傳送密碼，請改用 starttls 或 tls");
    settings.smtp = std::move(s);
    return settings;
}

}  // namespace go::mail
