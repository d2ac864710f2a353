// The mailing end to end: the mailing screen's controller sends through the real transports, to
// an SMTP server on 127.0.0.1 started by the test and to a recording sendmail program, and the
// messages that arrive are read back by Python's mail parser. Also: which transport is found, the
// settings file, and the one-address check.

#include <algorithm>
#include <filesystem>

#include "mailing/send_email.h"
#include "platform/mail/mail_address.h"
#include "platform/mail/mail_settings.h"
#include "platform/text/cp950.h"
#include "tests/mailing/mail_servers.h"
#include "tests/mailing/mailing_fixture.h"

namespace go::mailing::test {
namespace {

// Yields 4 × 256 = 1024 bytes covering every byte value, then eight more with a dot alone on a
// line. In SMTP such a line ends the message, so a transport that passed the file through raw
// would cut it off before "end".
std::string everyByte() {
    std::string bytes;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes + "\r\n.\r\nend";
}

// Turns each group of three bytes into four digits, as one unbroken line, with '=' in place of the
// bytes a short last group lacks. "M" gives n = 0x4D0000, digits 19 and 16, so "TQ==".
std::string base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t matters where char is signed: byte 0xFF would otherwise widen to a
        // negative number and set the bits above its own eight.
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// The second member has no address, so a full run over this list must deliver exactly two
// messages, to the first and the third, without any report about the second.
const std::vector<Recipient> kMembers = {{"0001", big5("王一"), "one@example.org"},
                                         {"0002", big5("李二"), ""},
                                         {"0003", big5("張三"), "three@example.org"}};

// Ties the controller to the real transport lookup. A test writes mail.json or sets up a sendmail
// first, then builds the screen, fills it and sends, and afterwards reads what arrived.
class MailTransportTest : public MailingFixture {
protected:
    // The screen over `list`, its transport found as the program finds it, with `env`.
    SendEmail screen(std::vector<Recipient> list, mail::MailEnvironment env) {
        // The lambda keeps its own copy of env, because callers pass temporaries such as
        // noSendmail(), but it reaches the data directory through this, so the screen must not
        // outlive the fixture.
        return SendEmail(
            std::move(list),
            [this, env] { return mail::findMailInterface(FileSystem::real(), data.path(), env); },
            dialogs);
    }

    void writeSettings(const std::string& json) {
        // A failed ASSERT in a helper leaves only the helper. The test is marked as failed but
        // carries on.
        ASSERT_TRUE(testing_support::writeFile(data.file("mail.json"), json));
    }

    // mail.json for the test's server on 127.0.0.1: its port, `tls`, and `more` members.
    void useSink(const SmtpSink& sink, const std::string& tls, const std::string& more) {
        writeSettings(R"({"smtp": {"host": "127.0.0.1", "port": )" + std::to_string(sink.port()) +
                      R"(, "tls": ")" + tls + "\"" + (more.empty() ? "" : ", " + more) + "}}");
    }

    // Subject, text with line breaks that look like headers, and a binary attachment.
    void fill(SendEmail& s) {
        // The name mixes Chinese, a space and ASCII, so the file name has to be encoded in the
        // message header and still come back whole.
        attachment = data.file("議程 agenda.bin");
        ASSERT_TRUE(testing_support::writeFile(attachment, everyByte()));
        // The line break inside the subject would start a header of its own if it were copied into
        // the message as it stands.
        s.setValue(SendEmail::Field::subject, big5("開會通知\r\nBcc: x@y"));
        s.setValue(SendEmail::Field::text,
                   big5("各位會員：\r\nBcc: evil@example.org\r\n\r\n敬請出席"));
        // The path is kept in UTF-8 for the file system, while the screen's fields take Big5 bytes
        // like the subject and text above.
        s.setValue(SendEmail::Field::attachment, text::encodeFromUtf8(attachment));
        // Setting the value alone is not enough: the send button follows the subject when that
        // field is left, so this must come after the subject is set.
        s.leave(SendEmail::Field::subject);
    }

    // One message as it arrived: one To, no Bcc, one subject line, the text and the file whole.
    void expectDelivered(const std::string& eml, const std::string& to,
                         const std::string& from = "office@example.org") {
        SCOPED_TRACE(eml);
        // Headers are encoded words and parts are encoded: no byte needs an 8-bit channel.
        const std::string raw = testing_support::readFile(eml);
        // Counts bytes with the top bit set, which is any value from 0x80 up. The first 600 bytes
        // are shown on failure, enough to see the headers.
        EXPECT_EQ(std::count_if(raw.begin(), raw.end(), [](char c) { return (c & 0x80) != 0; }), 0)
            << raw.substr(0, 600);
        const nlohmann::json m = summarise(eml);
        // Stops here when the parser gave no object, because the lookups below index into it by
        // name.
        ASSERT_TRUE(m.is_object()) << testing_support::readFile(eml);
        // Comparing whole lists checks the count as well as the value: a second To header would
        // fail here even if the first one were right.
        EXPECT_EQ(headers(m, "To"), std::vector<std::string>{to});
        EXPECT_EQ(headers(m, "From"), std::vector<std::string>{from});
        EXPECT_TRUE(headers(m, "Bcc").empty());
        EXPECT_TRUE(headers(m, "Cc").empty());
        EXPECT_EQ(headers(m, "Subject").size(), 1u);
        // The carriage return and the line feed each arrive as one space, hence the two spaces
        // before "Bcc".
        EXPECT_EQ(m["subject"], "開會通知  Bcc: x@y");
        const std::string body = m["text"];
        // The line that looks like a header must be found in the body. Together with the empty Bcc
        // list above, this shows that it stayed text.
        EXPECT_NE(body.find("Bcc: evil@example.org"), std::string::npos) << body;
        EXPECT_NE(body.find("敬請出席"), std::string::npos) << body;
        ASSERT_EQ(m["attachments"].size(), 1u);
        EXPECT_EQ(m["attachments"][0]["filename"], "議程 agenda.bin");
        // The whole file is compared in encoded form, so a changed, lost or added byte shows up,
        // including those after the lone dot.
        EXPECT_EQ(m["attachments"][0]["bytes"], base64(everyByte()));
    }

    // UTF-8 path of the file that the last call of fill() wrote.
    std::string attachment;
};

// With no search path and no fixed places no sendmail can be found, so a screen given this
// environment can send only through the SMTP server in mail.json. The default sender becomes the
// From address when mail.json names none, which is what expectDelivered() assumes unless told
// otherwise.
mail::MailEnvironment noSendmail() {
    mail::MailEnvironment env;
    env.path = "";
    env.fixedSendmails = {};
    env.defaultSender = "office@example.org";
    return env;
}

TEST_F(MailTransportTest, SmtpDeliversOneMessageToEachAddressAndTheCurrentFolderStays) {
    SmtpSink sink;
    ASSERT_GT(sink.port(), 0) << "the SMTP server did not start";
    // Written by hand because "from" stands beside "smtp" at the top level, while useSink() can
    // add members only inside "smtp".
    writeSettings(R"({"from": "secretary@example.org", "smtp": {"host": "127.0.0.1", "port": )" +
                  std::to_string(sink.port()) + R"(, "tls": "none"}})");
    // Taken before the screen is built, so that a change of folder anywhere between here and the
    // end of send() is noticed.
    const std::filesystem::path before = std::filesystem::current_path();
    SendEmail s = screen(kMembers, noSendmail());
    fill(s);
    ASSERT_TRUE(s.sendEnabled());
    s.send();
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(dialogs.events().empty()) << dialogs.messages()[0].text;
    const std::vector<std::string> got = storedMessages(sink.folder());
    // Must hold before the loop, which uses the same index for the stored message and for the
    // expected address in `to`.
    ASSERT_EQ(got.size(), 2u);
    const std::vector<std::string> to = {"one@example.org", "three@example.org"};
    for (size_t i = 0; i < got.size(); ++i) {
        const nlohmann::json envelope = nlohmann::json::parse(
            testing_support::readFile(sink.folder() + "/" + std::to_string(i) + ".json"));
        // The envelope is what an SMTP server delivers by, whatever the headers say. It is checked
        // apart from the To header, so an extra recipient cannot hide behind a correct header.
        EXPECT_EQ(envelope["to"], std::vector<std::string>{to[i]});
        EXPECT_EQ(envelope["from"], "secretary@example.org");
        expectDelivered(got[i], to[i], "secretary@example.org");
    }
}

TEST_F(MailTransportTest, SmtpRefusesAddressesThatAreNotOneAndGoesOnWithTheRest) {
    SmtpSink sink;
    ASSERT_GT(sink.port(), 0) << "the SMTP server did not start";
    useSink(sink, "none", "");
    // The first address carries a line break and a header, the second is two addresses in one.
    // Both stand before the good one, so the third message arrives only if a refusal does not end
    // the run.
    SendEmail s = screen({{"0001", big5("王一"), "one@example.org\r\nBcc: x@y"},
                          {"0002", big5("李二"), "two@example.org, spy@example.org"},
                          {"0003", big5("張三"), "three@example.org"}},
                         noSendmail());
    fill(s);
    s.send();
    const std::vector<std::string> got = storedMessages(sink.folder());
    ASSERT_EQ(got.size(), 1u);
    expectDelivered(got[0], "three@example.org");
    // One dialog covers the whole run: both refused members are named in the same text, and the
    // member whose message went out is not.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string report = dialogs.messages()[0].text;
    EXPECT_NE(report.find("會員編號[0001]"), std::string::npos) << report;
    EXPECT_NE(report.find("會員編號[0002]"), std::string::npos) << report;
    EXPECT_EQ(report.find("會員編號[0003]"), std::string::npos) << report;
}

TEST_F(MailTransportTest, ASignOnTheServerCannotTakeIsReportedAndNothingIsSent) {
    SmtpSink sink;
    ASSERT_GT(sink.port(), 0) << "the SMTP server did not start";
    // This server is started without Auth::Offered, so naming a user in the settings asks for a
    // sign-on it does not support.
    useSink(sink, "none", R"("user": "office@example.org")");
    SendEmail s = screen(kMembers, noSendmail());
    fill(s);
    // Queues the answer for the password prompt and has to come before send(), which is when the
    // prompt appears.
    dialogs.passwordNext("s3cret");
    s.send();
    EXPECT_TRUE(storedMessages(sink.folder()).empty());
    // The two events are the password prompt, whose text names the user, and then a single stop
    // message. A failed sign-on ends the run instead of being reported once for each member.
    ASSERT_EQ(dialogs.events().size(), 2u);
    EXPECT_EQ(dialogs.events()[0].kind, ui::ScriptedDialogs::Kind::Password);
    EXPECT_NE(dialogs.events()[0].request.prompt.find("office@example.org"), std::string::npos);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
}

TEST_F(MailTransportTest, ThePasswordGoesOnlyWhereItMay) {
    struct Case {
        const char* what;
        const char* tls;
        bool signsOn;
    };
    // The server offers AUTH but no TLS: a loopback server set to "none" gets the sign-on;
    // "starttls" refuses to sign on over the plain connection, so the password never leaves.
    const std::vector<Case> cases = {{"none to the loopback address", "none", true},
                                     {"starttls to a server without TLS", "starttls", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmtpSink sink(SmtpSink::Auth::Offered);
        ASSERT_GT(sink.port(), 0) << "the SMTP server did not start";
        useSink(sink, c.tls, R"("user": "office@example.org")");
        // The scripted dialogs belong to the fixture and outlive one round of the loop, so events
        // left from the previous case would spoil the counts below.
        dialogs.clear();
        SendEmail s = screen(kMembers, noSendmail());
        fill(s);
        dialogs.passwordNext("s3cret");
        s.send();
        const std::string auth = testing_support::readFile(sink.folder() + "/auth.log");
        if (c.signsOn) {
            // Exactly one line is logged although two messages arrive: the run signs on once and
            // sends both under that sign-on.
            EXPECT_EQ(auth, "office@example.org s3cret\n");
            EXPECT_EQ(storedMessages(sink.folder()).size(), 2u);
            // The text after << is evaluated only when the check fails, and then the list has at
            // least one message to show.
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0].text;
        } else {
            EXPECT_EQ(auth, "");
            EXPECT_TRUE(storedMessages(sink.folder()).empty());
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
            // The report has to name the missing feature, so that the user can tell a server
            // without TLS from a wrong password.
            EXPECT_NE(dialogs.messages()[0].text.find("STARTTLS"), std::string::npos)
                << dialogs.messages()[0].text;
        }
    }
}

TEST_F(MailTransportTest, ACertificateNobodyTrustsRefusesTheSignOnBeforeThePasswordGoes) {
    testing_support::TempDir keys;
    ASSERT_TRUE(selfSignedCertificate(keys.path()));
    SmtpSink sink(SmtpSink::Auth::Offered, keys.file("cert.pem"), keys.file("key.pem"));
    ASSERT_GT(sink.port(), 0) << "the SMTP server did not start";
    // Without a "trust" entry the test's own certificate is backed by nothing the client knows.
    // The TLS handshake must therefore fail, and since the sign-on comes after it, auth.log stays
    // empty.
    useSink(sink, "starttls", R"("user": "office@example.org")");
    SendEmail s = screen(kMembers, noSendmail());
    fill(s);
    dialogs.passwordNext("s3cret");
    s.send();
    EXPECT_EQ(testing_support::readFile(sink.folder() + "/auth.log"), "");
    EXPECT_TRUE(storedMessages(sink.folder()).empty());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
    EXPECT_NE(dialogs.messages()[0].text.find("certificate"), std::string::npos)
        << dialogs.messages()[0].text;
}

TEST_F(MailTransportTest, OverTlsToATrustedCertificateThePasswordAndTheMessagesGo) {
    testing_support::TempDir keys;
    ASSERT_TRUE(selfSignedCertificate(keys.path()));
    struct Case {
        const char* tls;
        SmtpSink::Tls server;
    };
    // The two modes differ in when encryption begins: "starttls" opens a plain connection and
    // upgrades it, while "tls" is encrypted from the first byte. The server has to be started in
    // the matching mode.
    for (const Case& c :
         {Case{"starttls", SmtpSink::Tls::StartTls}, Case{"tls", SmtpSink::Tls::Implicit}}) {
        SCOPED_TRACE(c.tls);
        SmtpSink sink(SmtpSink::Auth::Offered, keys.file("cert.pem"), keys.file("key.pem"),
                      c.server);
        ASSERT_GT(sink.port(), 0) << "the SMTP server did not start";
        // A self-signed certificate is its own issuer, so naming the server's cert.pem as "trust"
        // is enough for the check to succeed.
        useSink(sink, c.tls,
                R"("user": "office@example.org", "trust": ")" + keys.file("cert.pem") + "\"");
        dialogs.clear();
        SendEmail s = screen(kMembers, noSendmail());
        fill(s);
        dialogs.passwordNext("s3cret");
        s.send();
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0].text;
        EXPECT_EQ(testing_support::readFile(sink.folder() + "/auth.log"),
                  "office@example.org s3cret\n");
        const std::vector<std::string> got = storedMessages(sink.folder());
        ASSERT_EQ(got.size(), 2u);
        expectDelivered(got[1], "three@example.org");
    }
}

TEST_F(MailTransportTest, SendmailOnThePathGetsEachMessageWithItsOneRecipient) {
    RecordingSendmail sendmail;
    mail::MailEnvironment env = noSendmail();
    // The first folder does not exist and must simply be passed over, so that the search reaches
    // the recording program in the second.
    env.path = "/nonexistent:" + sendmail.bin();
    // Settings with a sender but no "smtp" leave the choice of transport to the sendmail search,
    // yet their "from" still replaces the default sender.
    writeSettings(R"({"from": "secretary@example.org"})");
    SendEmail s = screen(kMembers, env);
    fill(s);
    s.send();
    EXPECT_TRUE(dialogs.events().empty()) << dialogs.messages()[0].text;
    const std::vector<std::string> got = storedMessages(sendmail.record());
    ASSERT_EQ(got.size(), 2u);
    const std::vector<std::string> to = {"one@example.org", "three@example.org"};
    for (size_t i = 0; i < got.size(); ++i) {
        std::string args =
            testing_support::readFile(sendmail.record() + "/" + std::to_string(i) + ".args");
        // The recipient is the last argument and no other argument is an address but the sender.
        EXPECT_TRUE(args.ends_with("\n" + to[i] + "\n")) << args;
        // The sender and the recipient bring one at sign each, so two is the right total. A
        // further address among the arguments would raise it.
        size_t ats = 0;
        for (char c : args) ats += c == '@';
        EXPECT_EQ(ats, 2u) << args;
        EXPECT_NE(args.find("secretary@example.org"), std::string::npos) << args;
        expectDelivered(got[i], to[i], "secretary@example.org");
    }
}

TEST(FindSendmail, LooksOnThePathThenAtTheFixedPlacesForAnExecutableFile) {
    RecordingSendmail first, second;
    testing_support::TempDir plain;
    // Mode 0644 below gives this file the right name but no execute permission, so a search that
    // looked only for the name would wrongly stop at it.
    ASSERT_TRUE(testing_support::writeFile(plain.file("sendmail"), "not a program"));
    ::chmod(plain.file("sendmail").c_str(), 0644);
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> fixed;
        std::string found;
    };
    // In the first case the search skips the plain file, takes the program in the next folder and
    // does not reach the fixed place, though that also has one. The second starts from an empty
    // path, and the last expects an empty string for nothing found.
    const std::vector<Case> cases = {
        {"the path before the fixed places",
         plain.path() + ":" + first.bin(),
         {second.bin() + "/sendmail"},
         first.bin() + "/sendmail"},
        {"the first fixed place that has one",
         "",
         {"/nonexistent/sendmail", second.bin() + "/sendmail"},
         second.bin() + "/sendmail"},
        {"a file that is not executable is no sendmail", plain.path(), {}, ""},
    };
    for (const Case& c : cases) {
        mail::MailEnvironment env;
        env.path = c.path;
        env.fixedSendmails = c.fixed;
        EXPECT_EQ(mail::findSendmail(env), c.found) << c.what;
    }
}

TEST_F(MailTransportTest, SmtpWinsOverSendmailAndNeitherSaysWhatToSetUp) {
    RecordingSendmail sendmail;
    mail::MailEnvironment env = noSendmail();
    env.path = sendmail.bin();
    {
        // No mail.json has been written yet, so the sendmail on the path is chosen, and it needs
        // no password.
        auto found = mail::findMailInterface(FileSystem::real(), data.path(), env);
        GO_ASSERT_OK(found);
        EXPECT_EQ((*found)->describe(), sendmail.bin() + "/sendmail");
        EXPECT_FALSE((*found)->passwordPrompt());
    }
    // The same environment still offers sendmail, so what changes the result is the "smtp" entry
    // alone. Its port is left out and comes back as 587, and the named user makes a password
    // prompt necessary.
    writeSettings(R"({"smtp": {"host": "mail.example.org", "user": "office"}})");
    {
        auto found = mail::findMailInterface(FileSystem::real(), data.path(), env);
        GO_ASSERT_OK(found);
        EXPECT_EQ((*found)->describe(), "SMTP mail.example.org:587");
        EXPECT_TRUE((*found)->passwordPrompt());
    }
    // The settings must go as well as the sendmail: either one left in place would still give a
    // transport. The error then has to name the file the user should write.
    std::filesystem::remove(data.file("mail.json"));
    auto none = mail::findMailInterface(FileSystem::real(), data.path(), noSendmail());
    EXPECT_EQ(none.status().code(), StatusCode::NotFound);
    EXPECT_NE(none.status().message().find("mail.json"), std::string::npos);
}

TEST_F(MailTransportTest, SettingsRefuseWhatCouldNotWorkOrWouldSendAPasswordInTheClear) {
    struct Case {
        std::string json;
        bool ok;
        const char* host;
        int port;
        mail::Tls tls;
    };
    // Port 587 and STARTTLS apply when left out. "none" is accepted with a user only for the
    // loopback address, and for another host only without a user, since no password is sent then.
    // Refused rows carry placeholder host, port and tls values that are not compared.
    const std::vector<Case> cases = {
        {R"({"smtp": {"host": "mail.example.org"}})", true, "mail.example.org", 587,
         mail::Tls::StartTls},
        {R"({"smtp": {"host": "h", "port": 465, "tls": "tls", "user": "u"}})", true, "h", 465,
         mail::Tls::Tls},
        {R"({"smtp": {"host": "127.0.0.1", "port": 25, "tls": "none", "user": "u"}})", true,
         "127.0.0.1", 25, mail::Tls::None},
        {R"({"smtp": {"host": "h", "tls": "none"}})", true, "h", 587, mail::Tls::None},
        {R"({"smtp": {"host": "mail.example.org", "tls": "none", "user": "u"}})", false, "", 0,
         mail::Tls::None},
        {R"({"smtp": {"host": "h", "port": 0}})", false, "", 0, mail::Tls::None},
        {R"({"smtp": {"host": "h", "tls": "ssl"}})", false, "", 0, mail::Tls::None},
        {R"({"smtp": {"port": 25}})", false, "", 0, mail::Tls::None},
        {R"({"smtp": {"host": "h", "password": 1234}})", true, "h", 587, mail::Tls::StartTls},
        {R"({"smtp": "h"})", false, "", 0, mail::Tls::None},
        {R"({"smtp": {"host": "h", "trust": "no-such.pem"}})", false, "", 0, mail::Tls::None},
        {"not json", false, "", 0, mail::Tls::None},
        {R"({"from": "a@b.org, c@d.org", "smtp": {"host": "h"}})", false, "", 0, mail::Tls::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        writeSettings(c.json);
        auto read = mail::readMailSettings(FileSystem::real(), data.path());
        ASSERT_EQ(read.isOk(), c.ok) << read.status().message();
        if (!c.ok) {
            // Whatever the reason for refusing, the message names the file to be corrected.
            EXPECT_NE(read.status().message().find("mail.json"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(read->smtp.has_value());
        EXPECT_EQ(read->smtp->host, c.host);
        EXPECT_EQ(read->smtp->port, c.port);
        EXPECT_EQ(read->smtp->tls, c.tls);
    }
    // Leaving out "smtp" is valid, unlike an "smtp" that is malformed: the file may serve only to
    // set the sender.
    writeSettings(R"({"from": "office@example.org"})");
    auto senderOnly = mail::readMailSettings(FileSystem::real(), data.path());
    GO_ASSERT_OK(senderOnly);
    EXPECT_FALSE(senderOnly->smtp.has_value());
    EXPECT_EQ(senderOnly->from, "office@example.org");
}

TEST(MailAddress, OnlyOneBareAddressPasses) {
    // The rule is stricter than the mail standards: quoted names, comments and display names are
    // legal there but refused here. Apostrophes, dots inside the name and plus signs pass, while
    // line breaks, separators and non-ASCII bytes do not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"wang@example.org", true},
        {"o'brien@example.org", true},
        {"first.last+tag@mail.example.com.tw", true},
        {"", false},
        {"no-at-sign.example.org", false},
        {"a@b@example.org", false},
        {"one@example.org, two@example.org", false},
        {"one@example.org;two@example.org", false},
        {"one@example.org\r\nBcc: x@y", false},
        {"Wang <wang@example.org>", false},
        {"wang@example.org (comment)", false},
        {"\"quoted\"@example.org", false},
        {"wang@exa_mple.org", false},
        {".wang@example.org", false},
        {"wang@example..org", false},
        {"wang@", false},
        {big5("王@example.org"), false},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(mail::checkSingleAddress(address).isOk(), ok) << address;
}

}  // namespace
}  // namespace go::mailing::test
