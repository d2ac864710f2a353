// The mailing screen's controller over a recording mail interface: when "傳送郵件" is enabled,
// what is checked before the first message, the sign-on, one message per address, and the report
// of what could not be sent.

#include "mailing/send_email.h"

#include "platform/text/big5_text.h"

#include "tests/mailing/mailing_fixture.h"

namespace go::mailing::test {
namespace {

// The fixture owns this and the mail interface and session hold only references to it, so the
// counts and messages can still be checked after the code under test has destroyed both.
struct Recorded {
    std::string password;
    // Counts attempts, so a refused sign-on is included.
    int signOns = 0;
    int signOffs = 0;
    // Holds every message handed to a session, in order, including those that were then refused.
    std::vector<mail::OutgoingMessage> sent;
};

// Sends nothing anywhere: records what it was handed; a recipient in `failing` is refused.
class RecordingMail final : public mail::MailInterface {
public:
    // An empty prompt stands for a transport that needs no password; signOn is the status each
    // sign-on ends with.
    RecordingMail(Recorded& r, std::optional<std::string> prompt, Status signOn,
                  std::vector<std::string> failing)
        : m_r(r), m_prompt(std::move(prompt)), m_signOn(std::move(signOn)), m_failing(failing) {}

    std::optional<std::string> passwordPrompt() const override { return m_prompt; }
    // Records the attempt before looking at the preset status, so a test can tell a sign-on that
    // was refused from one that was never tried.
    Result<std::unique_ptr<mail::MailSession>> signOn(const std::string& password) override {
        ++m_r.signOns;
        m_r.password = password;
        if (!m_signOn) return m_signOn;
        return std::unique_ptr<mail::MailSession>(new Session(m_r, m_failing));
    }
    std::string describe() const override { return "recording"; }

private:
    class Session final : public mail::MailSession {
    public:
        Session(Recorded& r, std::vector<std::string> failing) : m_r(r), m_failing(failing) {}
        // The message is recorded before the refusal is decided; tests with failing recipients
        // therefore count attempts, not deliveries.
        Status send(const mail::OutgoingMessage& m) override {
            m_r.sent.push_back(m);
            // The whole recipient string must match, so an address that arrived with its padding
            // would not be refused.
            for (const std::string& f : m_failing)
                if (m.recipient == f) return ioError("550 mailbox unavailable");
            return Status::ok();
        }
        void signOff() override { ++m_r.signOffs; }

    private:
        Recorded& m_r;
        std::vector<std::string> m_failing;
    };

    Recorded& m_r;
    std::optional<std::string> m_prompt;
    Status m_signOn;
    std::vector<std::string> m_failing;
};

class SendEmailTest : public MailingFixture {
protected:
    // Each call of the factory makes a new RecordingMail, but all of them write to the same
    // `recorded`, so counts add up over several send() calls on one screen.
    SendEmail screen(std::vector<Recipient> list, std::optional<std::string> prompt = {},
                     Status signOn = Status::ok(), std::vector<std::string> failing = {}) {
        // prompt, signOn and failing are captured by copy because the factory can run after this
        // function has returned; `this` is captured too, so the screen must not outlive the
        // fixture.
        return SendEmail(
            std::move(list),
            [this, prompt, signOn, failing]() -> Result<std::unique_ptr<mail::MailInterface>> {
                return std::unique_ptr<mail::MailInterface>(
                    new RecordingMail(recorded, prompt, signOn, failing));
            },
            dialogs);
    }

    Recorded recorded;
};

// One padded address, one of blanks only and one plain: a run over this list gives two messages,
// to 0001 and 0003.
const std::vector<Recipient> kThree = {{"0001", big5("王一"), "  one@example.org  "},
                                       {"0002", big5("李二"), "   "},
                                       {"0003", big5("張三"), "three@example.org"}};

TEST_F(SendEmailTest, SendIsEnabledOnlyWhenTheSubjectFieldIsLeftHoldingASubject) {
    SendEmail s = screen(kThree);
    EXPECT_FALSE(s.sendEnabled());
    struct Step {
        std::string typed;
        bool leave;
        bool enabled;
    };
    // Typing alone never changes the button; leaving the field does. In the third step the subject
    // is already empty but the button stays on, and it goes off only in the fourth, when the field
    // is left. Blanks alone count as no subject.
    const std::vector<Step> steps = {{big5("通知"), false, false},
                                     {big5("通知"), true, true},
                                     {"", false, true},
                                     {"", true, false},
                                     {"   ", true, false},
                                     {"x", true, true}};
    for (const Step& step : steps) {
        s.setValue(SendEmail::Field::subject, step.typed);
        if (step.leave) s.leave(SendEmail::Field::subject);
        EXPECT_EQ(s.sendEnabled(), step.enabled) << "[" << step.typed << "] " << step.leave;
    }
    // Leaving another field does not look at the subject again: it is empty now, yet the button
    // keeps the state that "x" gave it.
    s.setValue(SendEmail::Field::subject, "");
    s.leave(SendEmail::Field::text);
    EXPECT_TRUE(s.sendEnabled());
}

TEST_F(SendEmailTest, OneMessagePerAddressAndNoBoxWhenAllWentOut) {
    SendEmail s = screen(kThree);
    s.setValue(SendEmail::Field::subject, big5("開會通知"));
    s.setValue(SendEmail::Field::text, big5("第一行\r\n第二行"));
    s.send();
    // 0002 has only blanks for an address and is passed over without a message or a report; the
    // padding around 0001's address is trimmed.
    ASSERT_EQ(recorded.sent.size(), 2u);
    EXPECT_EQ(recorded.sent[0].recipient, "one@example.org");
    EXPECT_EQ(recorded.sent[1].recipient, "three@example.org");
    for (const mail::OutgoingMessage& m : recorded.sent) {
        // The fields were filled through big5() but are compared with the plain literals, so the
        // text has to be converted before it reaches the mail interface.
        EXPECT_EQ(m.subject, "開會通知");
        EXPECT_EQ(m.text, "第一行\r\n第二行");
        EXPECT_EQ(m.attachment, "");
    }
    // One session serves the whole run, however many messages it carries, and is signed off at the
    // end.
    EXPECT_EQ(recorded.signOns, 1);
    EXPECT_EQ(recorded.signOffs, 1);
    // No event of any kind, so neither a password question nor a closing box appeared.
    EXPECT_TRUE(dialogs.events().empty());
}

TEST_F(SendEmailTest, BadAddressesAndFailedMessagesAreReportedAfterTheRunWhichStopsForNone) {
    // The first address contains a line break and the second holds two addresses, so neither may
    // reach the session. The third is handed over and refused, and the fourth shows that the run
    // goes on after a refusal.
    SendEmail s = screen({{"0001", big5("王一"), "bad@example.org\r\nBcc: x@y"},
                          {"0002", big5("李二"), "a@example.org, b@example.org"},
                          {"0003", big5("張三"), "full@example.org"},
                          {"0004", big5("陳四"), "ok@example.org"}},
                         {}, Status::ok(), {"full@example.org"});
    s.setValue(SendEmail::Field::subject, "x");
    s.send();
    // The refused message to 0003 is one of the two, since recording comes before the refusal.
    ASSERT_EQ(recorded.sent.size(), 2u);
    EXPECT_EQ(recorded.sent[0].recipient, "full@example.org");
    EXPECT_EQ(recorded.sent[1].recipient, "ok@example.org");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const ui::Message report = dialogs.messages()[0];
    EXPECT_EQ(report.caption, "郵件傳送作業");
    // All failures share one box, which gives each member's number and name and, for a refused
    // message, the text of the mail error.
    for (const char* part : {"會員編號[0001] 王一", "會員編號[0002] 李二", "會員編號[0003] 張三",
                             "550 mailbox unavailable"})
        EXPECT_NE(report.text.find(part), std::string::npos) << part << " in " << report.text;
    EXPECT_EQ(report.text.find("0004"), std::string::npos) << report.text;
}

TEST_F(SendEmailTest, AReportOfManyFailuresListsTheFirstAndCountsTheRest) {
    std::vector<Recipient> list;
    std::vector<std::string> failing;
    // Numbers run from 1001 to 1025 and every address is refused, so the report has 25 entries to
    // deal with.
    for (int i = 1; i <= 25; ++i) {
        const std::string n = std::to_string(1000 + i);
        list.push_back({n, "", "m" + n + "@example.org"});
        failing.push_back("m" + n + "@example.org");
    }
    SendEmail s = screen(list, {}, Status::ok(), failing);
    s.setValue(SendEmail::Field::subject, "x");
    s.send();
    EXPECT_EQ(recorded.sent.size(), 25u);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string report = dialogs.messages()[0].text;
    EXPECT_NE(report.find("共 25 位"), std::string::npos) << report;
    // The list stops after 20 entries: 1001 to 1020 are named, 1021 is not, and the remaining 25 -
    // 20 = 5 are only counted.
    EXPECT_NE(report.find("會員編號[1020]"), std::string::npos) << report;
    EXPECT_EQ(report.find("會員編號[1021]"), std::string::npos) << report;
    EXPECT_NE(report.find("另有 5 位未列出"), std::string::npos) << report;
}

TEST_F(SendEmailTest, WithoutATransportTheBoxSaysWhatToSetUpAndNothingIsSent) {
    // Built directly because screen() always supplies a working interface, while here the factory
    // itself must fail. The text of its error is put on a second line below the fixed sentence.
    SendEmail s(
        kThree,
        []() -> Result<std::unique_ptr<mail::MailInterface>> { return notFound("請設定郵件"); },
        dialogs);
    s.setValue(SendEmail::Field::subject, "x");
    s.send();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0],
              (ui::Message{"您的電腦並未安裝 MAPI，因此電子郵件無法執行 !\n請設定郵件",
                           ui::kProgramTitle, ui::Icon::None, ui::Buttons::Ok, ui::Answer::Ok}));
}

TEST_F(SendEmailTest, AnAttachmentThatCannotBeReadStopsTheRunBeforeTheSignOn) {
    SendEmail s = screen(kThree);
    s.setValue(SendEmail::Field::subject, "x");
    // The answer has to be queued before chooseAttachment() asks for it. Choosing a missing file
    // is accepted; it is found out only in send().
    dialogs.pickNext(data.file("no such file.pdf"));
    s.chooseAttachment();
    EXPECT_EQ(s.value(SendEmail::Field::attachment), data.file("no such file.pdf"));
    EXPECT_EQ(dialogs.events()[0].request.prompt, "請選擇磁碟目錄");
    s.send();
    // The attachment is read before signing on, so an unreadable file costs no session and no
    // member gets a message without it.
    EXPECT_EQ(recorded.signOns, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].text.find(data.file("no such file.pdf")), std::string::npos);
}

TEST_F(SendEmailTest, ThePasswordIsAskedWhenTheTransportWantsOneAndACancelSendsNothing) {
    SendEmail s = screen(kThree, "請輸入密碼");
    s.setValue(SendEmail::Field::subject, "x");
    // No password is queued, which the scripted dialogs treat as a cancel: the question is asked
    // once and the sign-on never happens.
    s.send();
    EXPECT_EQ(recorded.signOns, 0);
    ASSERT_EQ(dialogs.events().size(), 1u);
    EXPECT_EQ(dialogs.events()[0].kind, ui::ScriptedDialogs::Kind::Password);
    EXPECT_EQ(dialogs.events()[0].request.prompt, "請輸入密碼");

    // The same screen can send again after a cancel; the subject is still there and only the
    // password was lacking.
    dialogs.passwordNext("s3cret");
    s.send();
    EXPECT_EQ(recorded.signOns, 1);
    EXPECT_EQ(recorded.password, "s3cret");
    EXPECT_EQ(recorded.sent.size(), 2u);
}

TEST_F(SendEmailTest, ARefusedSignOnIsReportedAndSendsNothing) {
    SendEmail s = screen(kThree, {}, ioError("535 authentication failed"));
    s.setValue(SendEmail::Field::subject, "x");
    s.send();
    // The error text of the failed sign-on is passed on to the user, in a box with the Stop icon.
    EXPECT_TRUE(recorded.sent.empty());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
    EXPECT_NE(dialogs.messages()[0].text.find("535 authentication failed"), std::string::npos);
}

TEST_F(SendEmailTest, OpenReadsTheListTheBrowseWrote) {
    {
        // The workspace lives only in this inner block, so it is gone before SendEmail::open reads
        // the table.
        xbase::Workspace ws(engine);
        xbase::TableSpec spec;
        spec.fields = {{"INDX", 'C', 4, 0, 0}, {"NAME", 'C', 12, 0, 0}, {"EMAIL", 'C', 50, 0, 0}};
        GO_ASSERT_OK(engine.create(data.path(), "email_tmp", spec));
        Result<xbase::Handle*> h = ws.use(data.path(), "email_tmp");
        GO_ASSERT_OK(h);
        GO_ASSERT_OK((*h)->appendBlank());
        // The fields were created as INDX and EMAIL and are addressed here in lower case, so field
        // names are matched without regard to case.
        GO_ASSERT_OK((*h)->putText("indx", "0009"));
        GO_ASSERT_OK((*h)->putText("email", "nine@example.org"));
    }
    Result<std::shared_ptr<SendEmail>> s =
        SendEmail::open(engine, data.path(), systemMailFinder(data.path()), dialogs);
    GO_ASSERT_OK(s);
    ASSERT_EQ((*s)->list().size(), 1u);
    EXPECT_EQ((*s)->list()[0].indx, "0009");
    // EMAIL is 50 characters wide, so the value may still carry its padding in the list; the test
    // trims it before comparing.
    EXPECT_EQ(text::trim((*s)->list()[0].email), "nine@example.org");
}

}  // namespace
}  // namespace go::mailing::test
