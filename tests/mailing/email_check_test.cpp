// The e-mail check: one warning per member whose address is not blank and has no at sign, with
// the two values as stored; withdrawn members are checked too, deleted rows are not.

#include "mailing/email_check.h"

#include "tests/mailing/mailing_fixture.h"

namespace go::mailing::test {
namespace {

class EmailCheckTest : public MailingFixture {};

// `width` counts bytes and must be at least `s.size()`: the subtraction is unsigned, so a longer
// text would wrap to a huge count and std::string would throw.
std::string padded(const std::string& s, size_t width) {
    return s + std::string(width - s.size(), ' ');
}

TEST_F(EmailCheckTest, WarnsOfEachAddressWithoutAnAtSignInTableOrder) {
    // Only 0002 and 0004 should warn: 0001 has its at sign, 0003 is blank, and 0005 lacks the sign
    // but is deleted below. The flag on 0004 marks it withdrawn.
    addMembers({{"0001", big5("王一"), "A1", "good@example.org"},
                {"0002", big5("李二"), "B2", "no.at.sign.example.org"},
                {"0003", big5("張三"), "C3", ""},
                {"0004", big5("陳四"), "D4", big5("林五"), true},
                {"0005", big5("刪除"), "E5", "deleted"}});
    {
        // The inner scope ends this workspace before the check opens its own over the same folder.
        xbase::Workspace ws(engine);
        Result<xbase::Handle*> h = ws.use(data.path(), "c03", "drop");
        GO_ASSERT_OK(h);
        GO_ASSERT_OK((*h)->gotoRecno(5));
        GO_ASSERT_OK((*h)->markDeleted());
    }
    xbase::Workspace ws(engine);
    checkEmails(ws, data.path(), dialogs);
    const std::vector<ui::Message> shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0],
              (ui::Message{"會員編號[0002][ " + padded("no.at.sign.example.org", 50) +
                               " ]錯誤郵寄地址錯誤，請重新輸入",
                           "警告", ui::Icon::Exclamation, ui::Buttons::Ok, ui::Answer::Ok}));
    // The blanks are counted by hand because the field is 50 bytes of Big5: the two characters
    // take 4 bytes there, leaving 46. Calling padded() on the UTF-8 literal would count 6 bytes
    // and add only 44.
    EXPECT_EQ(shown[1].text,
              "會員編號[0004][ 林五" + std::string(46, ' ') + " ]錯誤郵寄地址錯誤，請重新輸入");
    // The check only reports; the bad address stays as stored.
    EXPECT_EQ(emails()[1], "no.at.sign.example.org");
}

TEST_F(EmailCheckTest, AMissingMemberTableOrFieldIsReportedInAStopBox) {
    data.removeTable("c03");
    {
        xbase::Workspace ws(engine);
        checkEmails(ws, data.path(), dialogs);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
    }
    xbase::TableSpec spec;
    // The new table has the right name but no EMAIL field, so the second run gets past the missing
    // table and stops at the field.
    spec.fields = {{"INDX", 'C', 4, 0, 0}, {"NAME", 'C', 12, 0, 0}};
    GO_ASSERT_OK(engine.create(data.path(), "c03", spec));
    {
        xbase::Workspace ws(engine);
        Result<xbase::Handle*> h = ws.use(data.path(), "c03", "old_layout");
        GO_ASSERT_OK(h);
        GO_ASSERT_OK((*h)->appendBlank());
        GO_ASSERT_OK((*h)->putText("indx", "0001"));
    }
    // Without this the box from the first run would still be counted below.
    dialogs.clear();
    xbase::Workspace ws(engine);
    checkEmails(ws, data.path(), dialogs);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
    EXPECT_NE(dialogs.messages()[0].text.find("email"), std::string::npos);
}

}  // namespace
}  // namespace go::mailing::test
