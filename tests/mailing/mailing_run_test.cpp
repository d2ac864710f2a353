// The e-mail tools through guildoffice-run: the import over a queued file, the check by its menu
// caption, and the member browse handing its members to the mailing screen, which sends through
// the sendmail program found on the PATH.

#include "tests/mailing/mail_servers.h"
#include "tests/mailing/mailing_fixture.h"

namespace go::mailing::test {
namespace {

using testing_support::quoted;

class MailingRunTest : public MailingFixture {};

TEST_F(MailingRunTest, ImportCheckAndMailingFromAScript) {
    addMembers({{"0001", big5("王一"), "A123456789", ""},
                {"0002", big5("李二"), "B123456789", "two.example.org"},
                {"0003", big5("張三"), "C123456789", ""}});
    const std::string csv = writeInput("in.csv",
                                       "email,cname,ename,id\r\n"
                                       "'one@example.org,,,a123456789\r\n"
                                       "three@example.org,,,C123456789\r\n");
    RecordingSendmail sendmail;
    const std::string script = "{\"choose\": \"" + csv +
                               "\"}\n"
                               "{\"open\": \"tr_email\"}\n"
                               "{\"answer\": \"yes\"}\n"
                               "{\"press\": \"更新資料\"}\n"
                               "{\"close\": \"tr_email\"}\n"
                               "{\"open\": \"Email 檢查\"}\n"
                               "{\"open\": \"mbrow1\"}\n"
                               "{\"press\": \"Email 作業\"}\n"
                               "{\"close\": \"mbrow1\"}\n"
                               "{\"open\": \"send_email\"}\n"
                               "{\"type\": \"subject\", \"text\": \"開會通知\"}\n"
                               "{\"type\": \"text\", \"text\": \"敬請出席\"}\n"
                               "{\"press\": \"傳送郵件\"}\n";
    const std::string scriptPath = writeInput("script.jsonl", script);
    const testing_support::CommandResult r = testing_support::runCommand(
        "PATH=" + quoted(sendmail.bin()) + ":\"$PATH\" GUILDOFFICE_PASSWORD=1234 " +
        quoted(GO_RUN_TOOL) + " " + quoted(data.path()) + " " + quoted(scriptPath));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(" 資料更新完成，共計更新 [2] 筆！"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("會員編號[0002][ two.example.org"), std::string::npos) << r.output;
    EXPECT_EQ(emails(), (std::vector<std::string>{"one@example.org", "two.example.org",
                                                  "three@example.org"}));
    // Every member with an address got one message; the one without an at sign is refused.
    const std::vector<std::string> got = storedMessages(sendmail.record());
    ASSERT_EQ(got.size(), 2u) << r.output;
    EXPECT_EQ(headers(summarise(got[0]), "To"), std::vector<std::string>{"one@example.org"});
    EXPECT_EQ(headers(summarise(got[1]), "To"), std::vector<std::string>{"three@example.org"});
    EXPECT_NE(r.output.find("下列會員的郵件未能寄出"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace go::mailing::test
