// The e-mail import: reading the comma-separated file (quotes, commas inside quotes, the heading
// line, apostrophes, cuts on a whole character, addresses too long to store) and writing the
// addresses into the members that the rows' ID numbers name.

#include "mailing/email_import.h"

#include "tests/mailing/mailing_fixture.h"

namespace go::mailing {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// EmailRow, outside `test` and the unnamed namespace. A failed comparison then shows the four
// values.
void PrintTo(const EmailRow& r, std::ostream* os) {
    *os << "{" << r.email << " | " << r.cname << " | " << r.ename << " | " << r.idno << "}";
}

namespace test {
namespace {

const std::string kHeading = "email,cname,ename,idno\r\n";

// Builds an address of exactly `length` bytes, which must be at least the 12 of the domain, or the
// unsigned subtraction wraps. address(50) is 38 letters and the domain.
std::string address(size_t length) {
    const std::string domain = "@example.org";
    return std::string(length - domain.size(), 'a') + domain;
}

TEST(EmailFile, ReadsEachLineAfterTheHeadingIntoItsFourValues) {
    // `line` is one data row without heading or line end, which the loop adds; `row` is what must
    // come out, with Chinese text already in Big5.
    struct Case {
        const char* what;
        std::string line;
        EmailRow row;
    };
    // Widths are in Big5 bytes. In the name case X and five two-byte characters make 11 bytes and
    // the next would end at byte 13, so a plain cut at 12 would leave half a character. Names and
    // IDs lose every apostrophe, but an address loses only a leading one, since an apostrophe is
    // legal inside it. In the blanks case the apostrophe comes after a space, so trimming has to
    // come before the mark is taken off.
    const std::vector<Case> cases = {
        {"plain values",
         "wang@example.org,王,Wang,A123456789",
         {"wang@example.org", big5("王"), "Wang", "A123456789"}},
        {"quotes around a value holding commas",
         "\"x@y.org\",\"王,小明\",\"Wang, Xiao\",B1",
         {"x@y.org", big5("王,小明"), "Wang, Xiao", "B1"}},
        {"a leading apostrophe on every value",
         "'lee@example.org,'李,'Lee,'C223456789",
         {"lee@example.org", big5("李"), "Lee", "C223456789"}},
        {"apostrophes inside names go, inside an address they stay",
         "o'brien@example.org,,O'Brien,'D1'23",
         {"o'brien@example.org", "", "OBrien", "D123"}},
        {"an ID longer than its column is cut to 11 bytes",
         "a@b.org,,,A1234567890XYZ",
         {"a@b.org", "", "", "A1234567890"}},
        {"a name is cut on a whole character",
         "a@b.org,X王小明大中華民,,E1",
         {"a@b.org", "X" + big5("王小明大中"), "", "E1"}},
        {"missing values stay empty", "only@example.org", {"only@example.org", "", "", ""}},
        {"blanks around an address and its mark go",
         " 'pad@example.org ,,,G1",
         {"pad@example.org", "", "", "G1"}},
        {"a quoted value holds a line break and doubled quotes",
         "a@b.org,,\"Wang\r\n\"\"Ming\"\"\",H1",
         {"a@b.org", "", "Wang\r\n\"Ming\"", "H1"}},
        {"an address of 45 bytes is kept whole",
         address(45) + ",,,F1",
         {address(45), "", "", "F1"}},
        {"an address of exactly 50 bytes is kept whole",
         address(50) + ",,,F2",
         {address(50), "", "", "F2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole line is converted to Big5 before parsing, as the reader takes raw file bytes;
        // ASCII addresses and IDs are the same in both encodings.
        const EmailFile file = readEmailFile(kHeading + big5(c.line.c_str()) + "\r\n");
        // An ASSERT leaves the whole test, not just this case, so `rows[0]` is never read from an
        // empty list, but later cases do not run after a wrong count.
        ASSERT_EQ(file.rows.size(), 1u);
        EXPECT_EQ(file.rows[0], c.row);
        EXPECT_TRUE(file.refused.empty());
    }
}

// The heading is skipped by its position, not by its wording: the first line here looks like a
// good row and is still dropped. The lines end in a bare LF, where the other cases use CRLF.
TEST(EmailFile, TheHeadingLineIsNeverARowEvenWhenItHoldsAnId) {
    const EmailFile file =
        readEmailFile("head@example.org,,,A123456789\nnext@example.org,,,B123456789\n");
    ASSERT_EQ(file.rows.size(), 1u);
    EXPECT_EQ(file.rows[0].idno, "B123456789");
}

// The limit is 50 bytes, so 60 is refused whole rather than cut, since a shortened address would
// be a different one. The rows after it are still read.
TEST(EmailFile, AnAddressLongerThanTheMemberFieldIsRefusedWithItsRowNumber) {
    const EmailFile file = readEmailFile(kHeading + "ok@example.org,,,A1\n" + address(60) +
                                         ",,,B2\nnext@example.org,,,C3\n");
    ASSERT_EQ(file.rows.size(), 2u);
    EXPECT_EQ(file.rows[0].idno, "A1");
    EXPECT_EQ(file.rows[1].idno, "C3");
    ASSERT_EQ(file.refused.size(), 1u);
    // Row numbers start at 1 after the heading, so B2 is row 2 although it stands on the third
    // line of the file.
    EXPECT_EQ(file.refused[0].number, 2u);
    EXPECT_EQ(file.refused[0].row.email, address(60));
    const std::string message = refusedRowsMessage(file.refused);
    EXPECT_NE(message.find("第 2 筆"), std::string::npos) << message;
    EXPECT_NE(message.find(address(60)), std::string::npos) << message;
}

TEST(EmailFile, AFileWithOnlyItsHeadingOrNothingHasNoRows) {
    EXPECT_TRUE(readEmailFile(kHeading).rows.empty());
    EXPECT_TRUE(readEmailFile("").rows.empty());
}

class EmailImportTest : public MailingFixture {
protected:
    // Opens the import over `csv` as the user picks it.
    std::shared_ptr<EmailImport> openOver(const std::string& csv) {
        // The pick has to be queued before open(), which asks for the file through `dialogs`.
        dialogs.pickNext(writeInput("in.csv", csv));
        Result<std::shared_ptr<EmailImport>> screen =
            EmailImport::open(engine, data.path(), dialogs);
        // ASSERT macros cannot be used in a function that returns a value, so a failed open is
        // recorded here and gives a null pointer; callers check it with ASSERT_TRUE before using
        // the screen.
        EXPECT_TRUE(screen.isOk()) << screen.status().message();
        return screen ? *screen : nullptr;
    }
};

TEST_F(EmailImportTest, UpdateWritesTheMatchedMembersAndCountsThem) {
    // Each member stands for one matching rule: 0002 is withdrawn, 0004 has no ID, 0005 and 0006
    // share one, and 0007 has a 10-byte ID that the file gives with extra characters. 0003 is
    // named by no row and must stay as it is.
    addMembers({{"0001", big5("王一"), "A123456789", "old1@example.org"},
                {"0002", big5("李二"), "B223456789", "old2@example.org", true},
                {"0003", big5("張三"), "C123456789", "old3@example.org"},
                {"0004", big5("陳四"), "", "old4@example.org"},
                {"0005", big5("林五"), "D123456789", "old5@example.org"},
                {"0006", big5("同號"), "D123456789", "old6@example.org"},
                {"0007", big5("長號"), "E123456789", "old7@example.org"}});
    auto screen = openOver(kHeading +
                           // the heading's own ID is that of member 0001; a lower-case ID
                           "'new1@example.org,'王一,'Wang,'a123456789\r\n"
                           // withdrawn: keeps the old address
                           "new2@example.org,,,B223456789\r\n"
                           // no member has it: passed over
                           "nobody@example.org,,,Z999999999\r\n"
                           // an empty ID changes nobody, not even the member without one
                           "empty@example.org,,,\r\n"
                           // two members with this ID: the first only; the later row wins
                           "first5@example.org,,,D123456789\r\n"
                           "o'brien@example.org,,,D123456789\r\n"
                           // cut to 11 bytes, which no 10-byte ID equals
                           "long@example.org,,,E123456789XYZ\r\n");
    ASSERT_TRUE(screen);
    // The count is of rows read, including the four that will change nobody.
    EXPECT_EQ(screen->count(), 7u);
    // The answer is queued first because update() asks its question before it writes.
    dialogs.answerNext(ui::Answer::Yes);
    screen->update();
    // The addresses come in member order. 0005 holds the later of its two rows, while 0006 with
    // the same ID keeps its old address.
    EXPECT_EQ(emails(),
              (std::vector<std::string>{"new1@example.org", "old2@example.org", "old3@example.org",
                                        "old4@example.org", "o'brien@example.org",
                                        "old6@example.org", "old7@example.org"}));
    const std::vector<ui::Message> shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 2u);
    // The No recorded here belongs to the box as it was asked; the answer given was Yes.
    EXPECT_EQ(shown[0], (ui::Message{"您確定要更新Email資料?", "更新", ui::Icon::Question,
                                     ui::Buttons::YesNo, ui::Answer::No}));
    // The total counts writes, not members: one for 0001 and two for 0005 make 3, though only two
    // members changed.
    EXPECT_EQ(shown[1], (ui::Message{" 資料更新完成，共計更新 [3] 筆！", "更新完成", ui::Icon::None,
                                     ui::Buttons::Ok, ui::Answer::Ok}));
    EXPECT_TRUE(screen->closed());
}

// The row does match the member, so the old address survives only because of the No. That answer
// leaves the screen open for another try, and end() is what closes it.
TEST_F(EmailImportTest, NoToTheQuestionAndEndWriteNothing) {
    addMembers({{"0001", big5("王一"), "A123456789", "old@example.org"}});
    auto screen = openOver(kHeading + "new@example.org,,,A123456789\n");
    ASSERT_TRUE(screen);
    dialogs.answerNext(ui::Answer::No);
    screen->update();
    EXPECT_FALSE(screen->closed());
    screen->end();
    EXPECT_TRUE(screen->closed());
    EXPECT_EQ(emails(), std::vector<std::string>{"old@example.org"});
}

TEST_F(EmailImportTest, TheFilePickerAsksForCsvAndACancelOpensNothing) {
    dialogs.cancelNextPick();
    Result<std::shared_ptr<EmailImport>> screen = EmailImport::open(engine, data.path(), dialogs);
    // A cancelled pick comes back as a status of its own, so a caller can tell it from a failure
    // to open.
    EXPECT_EQ(screen.status().code(), StatusCode::Cancelled);
    ASSERT_EQ(dialogs.events().size(), 1u);
    EXPECT_EQ(dialogs.events()[0].request.prompt, "請選擇檔案");
    EXPECT_EQ(dialogs.events()[0].request.types, (std::vector<ui::FileType>{{"csv", {"csv"}}}));
}

// The refused row carries the ID of a real member, so an address cut to fit and written would show
// up in emails().
TEST_F(EmailImportTest, ARefusedLongAddressIsReportedBeforeTheScreenAndNeverWritten) {
    addMembers({{"0001", big5("王一"), "A123456789", "old@example.org"}});
    auto screen = openOver(kHeading + address(60) + ",,,A123456789\n");
    ASSERT_TRUE(screen);
    // Update has not run yet, so this one message can only come from opening the import.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].caption, "Email 資料轉入作業");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
    // Refused rows are left out of the count, yet the screen still opens and an update with
    // nothing to write runs through to its closing message.
    EXPECT_EQ(screen->count(), 0u);
    dialogs.answerNext(ui::Answer::Yes);
    screen->update();
    EXPECT_EQ(emails(), std::vector<std::string>{"old@example.org"});
    // The last message is taken because the warning and the question come before it in the list.
    EXPECT_EQ(dialogs.messages().back().text, " 資料更新完成，共計更新 [0] 筆！");
}

}  // namespace
}  // namespace test
}  // namespace go::mailing
