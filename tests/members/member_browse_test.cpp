#include "members/member_browse.h"

#include <gtest/gtest.h>

#include "members/change_query.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/members/member_search_fixture.h"
#include "tests/support/status_assert.h"

namespace go::members {
namespace {

using testing::big5;
using testing::numbersOf;

// Copies what the tests compare instead of keeping the request, whose cursor is only pointed to
// and need not outlive the call.
class RecordingPrinter final : public MemberPrinter {
public:
    struct Printed {
        std::string layout;
        size_t rows;
        std::map<std::string, xbase::Value> values;
    };
    std::vector<Printed> printed;
    Status print(const PrintRequest& r) override {
        Printed p{r.layout, r.cursor->rowCount(), {}};
        // Copied into a map so that tests can look values up by name; a name that occurs twice
        // would keep its last value.
        for (const auto& [name, value] : r.values) p.values[name] = value;
        printed.push_back(std::move(p));
        return Status::ok();
    }
};

class FakeData final : public BrowseData {
public:
    std::vector<MemberRow> rows;
    // Income dates by member number, as eight digits such as 20240105. A member without an entry
    // has had no income.
    std::map<std::string, std::string> incomeDates;
    // Contents by full path; writing the same path again replaces what was there.
    std::map<std::string, std::string> files;
    std::vector<MemberRow> members() const override { return rows; }
    Result<std::map<std::string, std::string>> lastIncomeDates() override { return incomeDates; }
    Status writeFile(const std::string& path, const std::string& bytes) override {
        files[path] = bytes;
        return Status::ok();
    }
    Status writeMailingTable(const xbase::Cursor&) override { return Status::ok(); }
    std::string homeFolder() const override { return "/home/secretary"; }
};

// Load succeeds with an empty optional, which means that nothing is stored and is not an error.
class NoCollection final : public CollectionTables {
public:
    Result<std::optional<xbase::Cursor>> load() override { return std::optional<xbase::Cursor>(); }
    Status store(const xbase::Cursor&) override { return Status::ok(); }
    Status drop() override { return Status::ok(); }
    Status writeExports(const std::string&, const std::string&) override { return Status::ok(); }
};

struct Browse : ::testing::Test {
    ui::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    FakeData data;
    NoCollection collection;
    // Every record number the window asked to move to, including the moves that were refused.
    std::vector<uint32_t> moves;
    bool refuseMove = false;

    // The offset of 100 gives member 0001 record 101, so a test can tell a record number from a
    // member number or a row index. The returned window refers to the fixture's members and must
    // not outlive them.
    MemberBrowse open(int count, const char* title = "繳費名冊") {
        data.rows = testing::numbered(1, count, 100);
        // No fee rows are given, so nothing in these tests depends on payments.
        Result<xbase::Cursor> set = buildMemberResultSet(data.rows, {});
        EXPECT_TRUE(set.isOk());
        BrowseServices s{dialogs,
                         printer,
                         data,
                         collection,
                         {},
                         [this](uint32_t r) {
                             // Noted before answering, so a refused move is visible too. The
                             // result tells the window whether it may close.
                             moves.push_back(r);
                             return !refuseMove;
                         },
                         {},
                         big5("台北市藥師公會")};
        return MemberBrowse(std::move(s), std::move(*set), title, ReportYears::from(113), 113);
    }
};

TEST_F(Browse, CaptionCountsTheRows) {
    MemberBrowse b = open(12);
    EXPECT_EQ(b.caption(), "會員資料瀏覽-->總筆數：[ 12 ] 筆");
    EXPECT_EQ(MemberBrowse::headings().size(), 28u);
    EXPECT_EQ(MemberBrowse::headings().back(), "備註");
}

TEST_F(Browse, SignInSheetFillsPagesOfTwenty) {
    struct Case {
        int members;
        size_t rows;
    };
    // Rows are filled up to whole pages of 20: 45 members need three pages, so 60 rows, and one
    // member gets 20. A full 40 gets no extra page and an empty set no page at all.
    for (const Case c : {Case{45, 60}, Case{40, 40}, Case{1, 20}, Case{0, 0}}) {
        MemberBrowse b = open(c.members);
        b.openSignIn();
        b.setSignInHeader(big5("會員大會簽到簿"));
        b.confirmSignIn();
        ASSERT_EQ(printer.printed.size(), 1u) << c.members;
        EXPECT_EQ(printer.printed[0].layout, "MPRN16");
        EXPECT_EQ(printer.printed[0].rows, c.rows) << c.members;
        EXPECT_EQ(printer.printed[0].values["title"].text, big5("會員大會簽到簿"));
        EXPECT_EQ(printer.printed[0].values["orvel"].text, big5("台北市藥師公會"));
        EXPECT_FALSE(b.signInOpen());
        // Each round expects exactly one print, so the record is emptied before the next.
        printer.printed.clear();
    }
}

TEST_F(Browse, RostersLeaveOutMembersWithoutIncome) {
    MemberBrowse b = open(4);
    // Set after the window was opened: the dates are fetched when a roster is made, not when the
    // window is built.
    data.incomeDates = {{"0002", "20240105"}, {"0004", "20231201"}};
    data.rows[1].values["name"] = big5("乙");
    data.rows[3].values["name"] = big5("一");
    struct Case {
        int option;
        const char* layout;
        size_t rows;
    };
    // Only 0002 and 0004 have an income date, so options 1, 3 and 4 print two rows. Option 2 is
    // the exception and keeps all four members.
    for (const Case c : {Case{1, "MPRN12_2", 2}, Case{2, "MPRN12_1m", 4}, Case{3, "MPRN12_3", 2},
                         Case{4, "MPRN12_3", 2}}) {
        printer.printed.clear();
        b.showRosterOptions();
        b.chooseOption(c.option);
        EXPECT_EQ(b.options(), MemberBrowse::Options::None);
        // Each roster is two prints, in this order: first the count, passed as text, and then the
        // list itself. The count must agree with the rows that follow.
        ASSERT_EQ(printer.printed.size(), 2u);
        EXPECT_EQ(printer.printed[0].layout, "mprn_cnt");
        EXPECT_EQ(printer.printed[0].values["mprn_total"].text, std::to_string(c.rows));
        EXPECT_EQ(printer.printed[1].layout, c.layout);
        EXPECT_EQ(printer.printed[1].rows, c.rows);
        EXPECT_EQ(printer.printed[1].values["title"].text, big5("繳費名冊"));
    }
    printer.printed.clear();
    b.showRosterOptions();
    // The last option prints nothing, not even the count.
    b.chooseOption(5);
    EXPECT_TRUE(printer.printed.empty());
}

TEST_F(Browse, RosterByNameOrdersTheRows) {
    MemberBrowse b = open(3);
    b.set().goTop();
    data.incomeDates = {{"0001", "20240105"}, {"0002", "20240105"}, {"0003", "20240105"}};
    // Names put 0003 first.
    Result<xbase::Cursor> plain = b.rosterRows(3);
    GO_ASSERT_OK(plain);
    // Option 3 keeps the order of the set; only option 4 sorts by name.
    EXPECT_EQ(numbersOf(*plain), (std::vector<std::string>{"0001", "0002", "0003"}));
    // Big5 arranges its common characters by stroke count, so 丁 (2) comes before 王 (4) and 李 (7),
    // which gives 0003, 0001, 0002.
    Result<xbase::Cursor> set = buildMemberResultSet(
        {testing::memberRow(1, {"0001", "王"}), testing::memberRow(2, {"0002", "李"}),
         testing::memberRow(3, {"0003", "丁"})},
        {});
    GO_ASSERT_OK(set);
    // The callbacks and the organisation's name are left empty because rosterRows() is called
    // directly and nothing is printed or moved.
    BrowseServices s{dialogs, printer, data, collection, {}, {}, {}, {}};
    MemberBrowse named(std::move(s), std::move(*set), "繳費名冊", ReportYears::from(113), 113);
    Result<xbase::Cursor> byName = named.rosterRows(4);
    GO_ASSERT_OK(byName);
    EXPECT_EQ(numbersOf(*byName), (std::vector<std::string>{"0003", "0001", "0002"}));
    byName->goTop();
    // The income date is joined to the row by member number, so it still belongs to 0003 after the
    // sort.
    Result<xbase::Cell> date = byName->value("date");
    GO_ASSERT_OK(date);
    EXPECT_EQ((*date)->text, "20240105");
}

TEST_F(Browse, LabelOptionsBuildMlbl) {
    MemberBrowse b = open(2);
    struct Case {
        int option;
        const char* layout;
        double lblno;
    };
    // Odd options pass lblno 1 and even ones 2. Options 1 and 2 share a layout, as do 3 and 4, but
    // 5 and 6 each have their own.
    for (const Case c :
         {Case{1, "mprn_5800", 1}, Case{2, "mprn_5800", 2}, Case{3, "mprn_5800_1", 1},
          Case{4, "mprn_5800_1", 2}, Case{5, "mprn_1310_2", 1}, Case{6, "mprn_1310", 2}}) {
        printer.printed.clear();
        b.showLabelOptions();
        b.chooseOption(c.option);
        ASSERT_EQ(printer.printed.size(), 1u);
        EXPECT_EQ(printer.printed[0].layout, c.layout);
        EXPECT_EQ(printer.printed[0].values["lblno"].number, c.lblno);
    }
    // With 1 the label carries the member's own name and address, with 2 the name and address of
    // the business.
    Result<xbase::Cursor> names = b.labelRows(1);
    GO_ASSERT_OK(names);
    names->goTop();
    // The column is 30 bytes wide: two Big5 characters take 4 and blanks fill the other 26.
    EXPECT_EQ(*names->text("bname"), big5("會員") + std::string(26, ' '));
    // The postal code is put directly before the street address; the business address below has
    // none.
    EXPECT_EQ(text::rtrim(*names->text("baddr")), big5("100台北市中正區"));
    Result<xbase::Cursor> business = b.labelRows(2);
    GO_ASSERT_OK(business);
    business->goTop();
    EXPECT_EQ(text::rtrim(*business->text("bname")), big5("仁愛藥局"));
    EXPECT_EQ(text::rtrim(*business->text("baddr")), big5("台北市仁愛路一段1號"));
}

TEST_F(Browse, NextYearRaisesTheReportYearsOfLaterPrints) {
    MemberBrowse b = open(2);
    // The base year goes from 113 to 114 and the report covers it and the two years before, so
    // 114, 113 and 112. Prints made earlier are not affected.
    b.chooseNextYear();
    b.printDataSheet();
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].layout, "basic1");
    EXPECT_EQ(printer.printed[0].values["tyear1"].number, 114);
    EXPECT_EQ(printer.printed[0].values["tyear2"].number, 113);
    EXPECT_EQ(printer.printed[0].values["tyear3"].number, 112);
    // Goes back to the year the window was opened with, not one year down from the current choice.
    b.chooseThisYear();
    EXPECT_EQ(b.years(), ReportYears::from(113));
}

TEST_F(Browse, GeneralReportPresetsAndFlags) {
    MemberBrowse b = open(2);
    b.openGeneral();
    b.preset(2);
    // A copy, because the next preset overwrites the columns; presets 2 and 4 have to give the
    // same set.
    const GeneralColumns two = b.general().columns;
    b.preset(4);
    EXPECT_EQ(b.general().columns, two);
    b.preset(3);
    EXPECT_EQ(b.general().columns, (GeneralColumns{true, false, false, false, true, true, true}));
    // Printing also closes the general report's panel.
    b.printGeneral();
    EXPECT_FALSE(b.general().open);
    ASSERT_EQ(printer.printed.size(), 1u);
    auto& v = printer.printed[0].values;
    EXPECT_EQ(printer.printed[0].layout, "mprn11");
    // The chosen columns reach the layout as the numbers 1 and 0.
    EXPECT_EQ(v["pchk3"].number, 1);
    EXPECT_EQ(v["pchk4"].number, 0);
    EXPECT_EQ(v["pchk6"].number, 0);
    EXPECT_EQ(v["pchk10"].number, 1);
}

TEST_F(Browse, GeneralTextFileGetsTheExtension) {
    MemberBrowse b = open(2);
    b.openGeneral();
    // With every optional column off, only the fixed part of the line is left, 18 bytes for each
    // member, so two members give 36.
    b.setGeneralColumns({false, false, false, false, false, false, false});
    // The name is picked without an extension and .txt is added to it.
    dialogs.pickNext("/tmp/out/roster");
    b.saveGeneralText();
    EXPECT_FALSE(b.general().open);
    ASSERT_EQ(data.files.count("/tmp/out/roster.txt"), 1u);
    EXPECT_EQ(data.files["/tmp/out/roster.txt"].size(), 2u * 18);
    b.openGeneral();
    b.saveGeneralText();  // cancelled: closes all the same
    EXPECT_FALSE(b.general().open);
}

TEST_F(Browse, AddressFileOpensAtHomeThenAtTheLastFolder) {
    MemberBrowse b = open(3);
    // Only the folder is picked here; the file name email.txt is fixed.
    dialogs.pickNext("/media/usb");
    b.exportAddresses();
    ASSERT_EQ(data.files.count("/media/usb/email.txt"), 1u);
    // Every member takes a fixed 133 bytes, so three give 399.
    EXPECT_EQ(data.files["/media/usb/email.txt"].size(), 3u * 133);
    EXPECT_EQ(dialogs.messages().back().text, "資料儲存完成 !!!");
    EXPECT_EQ(dialogs.messages().back().caption, "資料儲存作業");
    // Nothing is queued, so the pick counts as cancelled. It is made all the same, and its
    // starting folder is checked below.
    b.exportAddresses();  // cancelled: nothing happens
    const auto& events = dialogs.events();
    std::vector<std::string> starts;
    for (const auto& e : events)
        if (e.kind == ui::ScriptedDialogs::Kind::PickFolder) {
            starts.push_back(e.request.directory);
            EXPECT_EQ(e.request.prompt, "請選擇磁碟目錄");
        }
    // The first pick starts in the home folder; the second starts where the last export went.
    EXPECT_EQ(starts, (std::vector<std::string>{"/home/secretary", "/media/usb"}));
    EXPECT_EQ(data.files.size(), 1u);
}

TEST_F(Browse, EndingMovesTheMemberScreenToTheCurrentRow) {
    MemberBrowse b = open(6);
    // Rows count from 0, so row 4 is the fifth member, 0005, whose record is 105.
    b.select(4);
    refuseMove = true;
    b.end();
    // A refused move keeps the window open so that end() can be tried again.
    EXPECT_FALSE(b.closed());  // the member screen is editing
    refuseMove = false;
    b.end();
    EXPECT_TRUE(b.closed());
    // Both attempts asked for the same record, since the refusal did not change the selected row.
    EXPECT_EQ(moves, (std::vector<uint32_t>{105, 105}));
}

// The change query over a small log.
struct ChangeQuery : ::testing::Test {
    testing::FixedSource source;
    ui::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    // Declared after source, dialogs and printer because it is built from them, and members are
    // constructed in the order of declaration.
    ChangeQueryScreen screen{source, dialogs, printer};
    void SetUp() override {
        // 0003 is the withdrawn member, which the month list and the current data both leave out.
        source.rows = testing::memberRows({{"0001", "王小明"},
                                           {"0002", "李四"},
                                           {"0003", "張三", "A1", "開業", "x", false, true}});
        // The years are padded to three places, so " 99/12/31" sorts before "100/05/03" when
        // compared as text. The entries are out of order on purpose: the later May date of 0001
        // stands before the earlier one.
        source.log = {{"0001", big5("王小明"), "", "", "", "", "100/05/20"},
                      {"0001", big5("王小明"), "", "", "", "", "100/05/03"},
                      {"0002", big5("李四"), "", "", "", "", "100/05/11"},
                      {"0003", big5("張三"), "", "", "", "", "100/05/01"},
                      {"0002", big5("李四"), "", "", "", "", "100/06/01"},
                      {"0001", big5("王小明"), "", "", "", "", " 99/12/31"}};
    }
};

TEST_F(ChangeQuery, MonthListsEachMemberOnceWithTheLaterDate) {
    // Year and month are brought to the width used in the log, three places and two, so the result
    // can be matched with the start of a change date.
    EXPECT_EQ(changeMonth("100", "5"), "100/05");
    EXPECT_EQ(changeMonth(" 99 ", "12"), " 99/12");
    EXPECT_EQ(changeMonth("100", ""), "100/0");  // no month: every change date of 100/0x
    // Of the five entries with a year of 100, the one in June is outside the month, 0003 has
    // withdrawn, and the two for 0001 become one. That leaves two rows.
    Result<xbase::Cursor> c = membersChangedIn(source.log, source.rows, "100/05");
    GO_ASSERT_OK(c);
    // The order is by change date and not by number: 0002 changed on 05/11 and 0001 last on 05/20.
    EXPECT_EQ(numbersOf(*c), (std::vector<std::string>{"0002", "0001"}));
    c->goTop();
    c->skip();
    EXPECT_EQ(*c->text("cdate"), "100/05/20");

    screen.setText(ChangeQueryScreen::Field::year, "100");
    screen.setText(ChangeQueryScreen::Field::month, "5");
    screen.confirm();
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].layout, "mprnbak1");
    EXPECT_EQ(printer.printed[0].rows, 2u);
    EXPECT_TRUE(screen.closed());
}

TEST_F(ChangeQuery, NumberOpensTheWindowAndPrintsWithTheLatestDate) {
    // A number typed short is filled up with zeros, so 1 finds 0001.
    screen.setText(ChangeQueryScreen::Field::number, "1");
    screen.setText(ChangeQueryScreen::Field::name, big5("李"));  // the number comes first
    screen.confirm();
    ASSERT_TRUE(screen.windowOpen());
    ASSERT_EQ(screen.windowRows().size(), 3u);
    // The window lists the oldest change first: 99/12/31, 100/05/03, 100/05/20.
    EXPECT_EQ(screen.windowRows().front().cdate, " 99/12/31");
    // Selects 100/05/03, yet the print below carries 100/05/20: the date printed is the latest
    // change, whichever row is selected.
    screen.selectWindowRow(1);
    // Closing the window is what starts the print, and it ends the screen as well.
    screen.closeWindow();
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].layout, "mprnbak");
    EXPECT_EQ(printer.printed[0].values["now_date"].text, "100/05/20");
    EXPECT_TRUE(screen.closed());
}

TEST_F(ChangeQuery, NameBeginsWithAndNothingFound) {
    EXPECT_EQ(changesOfName(source.log, big5("李")).size(), 2u);
    // 四 is the second character of 李四, so a match inside the name does not count.
    EXPECT_TRUE(changesOfName(source.log, big5("四")).empty());
    screen.confirm();  // all empty: nothing happens
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(screen.closed());
    screen.setText(ChangeQueryScreen::Field::name, big5("無"));
    // Yes leaves the screen open for another try. The name typed stays in its field, so the second
    // confirm() searches again and No then closes the screen.
    dialogs.answerNext(ui::Answer::Yes);
    screen.confirm();
    EXPECT_EQ(dialogs.messages().back().text, "＊　查無相關資料,是否繼續?　＊");
    EXPECT_FALSE(screen.closed());
    dialogs.answerNext(ui::Answer::No);
    screen.confirm();
    EXPECT_TRUE(screen.closed());
}

TEST_F(ChangeQuery, CurrentDataOfAWithdrawnMemberIsEmpty) {
    Result<xbase::Cursor> withdrawn = currentMemberCursor(source.rows, "0003");
    GO_ASSERT_OK(withdrawn);
    // Not an error: the query succeeds and gives a cursor without rows.
    EXPECT_EQ(withdrawn->rowCount(), 0u);
    Result<xbase::Cursor> current = currentMemberCursor(source.rows, "0001");
    GO_ASSERT_OK(current);
    EXPECT_EQ(current->rowCount(), 1u);
}

}  // namespace
}  // namespace go::members
