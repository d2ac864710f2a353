/*
 * Checks the member search on two levels. The rule tests call numberRange, withdrawalMonthKey and
 * selectMembers directly, on rows built by memberRows and with 113 as the current year. The screen
 * tests drive MemberSearchScreen through setText, enter, leave and confirm over a FixedSource
 * holding the same register. What the screen hands over lands in vectors through the SearchHandOff
 * callbacks, while ScriptedDialogs gives the answers and keeps the messages. An answer has to be
 * queued before the confirm that asks for it.
 */
#include "members/member_search.h"

#include <gtest/gtest.h>

#include "members/member_search_screen.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/members/member_search_fixture.h"
#include "tests/support/status_assert.h"

namespace go::members {
namespace {

using testing::big5;
using testing::FixedSource;
using testing::memberRows;
using testing::numbersOf;
using Numbers = std::vector<std::string>;

// Numbers are padded to four digits, a range given backwards is swapped, and one filled end stands
// for both, so "" and "7" give 0007..0007. A longer number keeps its last four digits: 12345
// becomes 2345. Two empty ends, or a zero with a blank, give no range at all.
TEST(MemberSearch, NumberRangeRules) {
    struct Case {
        const char* from;
        const char* to;
        std::optional<std::pair<std::string, std::string>> range;
    };
    const Case cases[] = {{"5", "", {{"0005", "0005"}}},    {"", "7", {{"0007", "0007"}}},
                          {"20", "3", {{"0003", "0020"}}},  {"3", "20", {{"0003", "0020"}}},
                          {"", "", std::nullopt},           {" 0", "", std::nullopt},
                          {"12345", "", {{"2345", "2345"}}}};
    for (const Case& c : cases)
        EXPECT_EQ(numberRange(c.from, c.to), c.range) << c.from << ".." << c.to;
}

// The key lines up with the start of a stored withdrawal date: " 99/05" is the first six bytes of
// " 99/05/02" and "100/05" of "100/05/09". Without the leading blank a two-digit year would not
// match. Input without digits gives no key.
TEST(MemberSearch, WithdrawalMonthIsRightAlignedInSixBytes) {
    EXPECT_EQ(withdrawalMonthKey("99/05"), " 99/05");
    EXPECT_EQ(withdrawalMonthKey(" 99/05"), " 99/05");
    EXPECT_EQ(withdrawalMonthKey("100/05"), "100/05");
    EXPECT_EQ(withdrawalMonthKey("/"), std::nullopt);
    EXPECT_EQ(withdrawalMonthKey("   /  "), std::nullopt);
    EXPECT_EQ(withdrawalMonthKey(""), std::nullopt);
}

// The register every selection case runs over.
std::vector<MemberRow> fixture() {
    // The first flag marks a representative, the second a withdrawn member; then come the
    // withdrawal date, the certificate number and the school. The screen tests use these rows too,
    // so a changed row can shift expected results there as well.
    return memberRows({
        {"0001", "王小明", "A123456789", "醫院", "台北市B路"},
        {"0002", "王大同", "B223456789", "醫院一", "台北市A路", true},
        {"0003", "李四", "C112345678", "開業", "台中市C路", true},
        {"0004", "張三", "D212345678", "開業", "高雄市", false, true, " 99/05/02"},
        {"0005", "陳五", "E112345678", "開業", "高雄市", false, true, "100/05/09", "000123"},
        {"0020", "林六", "F212345678", "  醫院  ", "台北市", false, false, "", "123", "NTU藥學"},
    });
}

TEST(MemberSearch, CriteriaSelectMembers) {
    struct Case {
        const char* what;
        SearchCriteria c;
        Numbers expected;
    };
    // Starts from default criteria, so a case sets just what it is about. Both sexes are ticked by
    // default, which is why clearing female alone leaves the men.
    auto with = [](auto set) {
        SearchCriteria c;
        set(c);
        return c;
    };
    // The sex is read from the digit after the letter of the id: 1 in A123456789 is a man, 2 in
    // B223456789 a woman. Certificate 0123 equals 123 as a number, yet finds 0020 and not 0005
    // with 000123, who has withdrawn. Representatives come in order of practice address, so 0003
    // in 台中市 precedes 0002 in 台北市.
    const Case cases[] = {
        {"no criteria: current members", {}, {"0001", "0002", "0003", "0020"}},
        {"range 20..3",
         with([](auto& c) { c.fromNumber = "20", c.toNumber = "3"; }),
         {"0003", "0020"}},
        {"name begins with", with([](auto& c) { c.name = big5(" 王 "); }), {"0001", "0002"}},
        {"name inside is no begin", with([](auto& c) { c.name = big5("小明"); }), {}},
        {"id begins with", with([](auto& c) { c.id = "B2"; }), {"0002"}},
        {"both sexes ticked",
         with([](auto& c) { c.male = c.female = true; }),
         {"0001", "0002", "0003", "0020"}},
        {"both sexes cleared",
         with([](auto& c) { c.male = c.female = false; }),
         {"0001", "0002", "0003", "0020"}},
        {"only men", with([](auto& c) { c.female = false; }), {"0001", "0003"}},
        {"only women", with([](auto& c) { c.male = false; }), {"0002", "0020"}},
        {"category equals, trimmed",
         with([](auto& c) { c.bsep = big5("醫院"); }),
         {"0001", "0020"}},
        {"category 醫院一", with([](auto& c) { c.bsep = big5("醫院一"); }), {"0002"}},
        {"practice address contains", with([](auto& c) { c.baddr = big5("市A"); }), {"0002"}},
        {"school upper-cased", with([](auto& c) { c.grad = "ntu"; }), {"0020"}},
        {"certificate as a number", with([](auto& c) { c.bidno = "0123"; }), {"0020"}},
        {"withdrawn", with([](auto& c) { c.withdrawn = true; }), {"0004", "0005"}},
        {"withdrawn in 99/05",
         with([](auto& c) { c.withdrawn = true, c.month = "99/05"; }),
         {"0004"}},
        {"withdrawn in 100/05",
         with([](auto& c) { c.withdrawn = true, c.month = "100/05"; }),
         {"0005"}},
        {"withdrawn, lone slash",
         with([](auto& c) { c.withdrawn = true, c.month = "  /"; }),
         {"0004", "0005"}},
        {"withdrawn, certificate",
         with([](auto& c) { c.withdrawn = true, c.bidno = "123"; }),
         {"0005"}},
        {"representatives by practice address",
         with([](auto& c) { c.representatives = true; }),
         {"0003", "0002"}},
    };
    const std::vector<MemberRow> members = fixture();
    for (const Case& c : cases) {
        Result<SearchResult> r = selectMembers(c.c, members, {}, 113);
        GO_ASSERT_OK(r);
        // The vectors are compared element by element, so the order of the result counts as well
        // as its members.
        EXPECT_EQ(numbersOf(r->set), c.expected) << c.what;
        EXPECT_EQ(r->title, "繳費名冊") << c.what;
    }
}

TEST(MemberSearch, ContainsMatchesWholeCharactersOnly) {
    // 市信 is A5 AB AB 48: the bytes of 垂 (AB AB) straddle two characters.
    std::vector<MemberRow> members = memberRows({{"0001", "甲"}});
    // The short row gives just number and name, so the address is put straight into the row's
    // values.
    members[0].values["addr"] = big5("100市信義路");
    SearchCriteria c;
    c.addr = big5("垂");
    Result<SearchResult> r = selectMembers(c, members, {}, 113);
    GO_ASSERT_OK(r);
    EXPECT_EQ(r->set.rowCount(), 0u);
    c.addr = big5("信義");
    r = selectMembers(c, members, {}, 113);
    GO_ASSERT_OK(r);
    EXPECT_EQ(r->set.rowCount(), 1u);
}

TEST(MemberSearch, FeeStatusInYear113) {
    const std::vector<MemberRow> members = memberRows({{"0001", "甲"},
                                                       {"0002", "乙"},
                                                       {"0003", "丙"},
                                                       {"0004", "丁"},
                                                       {"0005", "戊"},
                                                       {"0006", "己"}});
    // The group is 113 less the last paid year, capped at 3: 0002 with 112 gives 1, 0006 with 111
    // gives 2, 0003 with 109 gives 4 and so 3. For 0006 the latest year counts, not the later row
    // with " 99". 0004, paid up to 114, and 0005, without a row, are in neither the paid nor the
    // unpaid lists.
    const std::vector<FeeRow> fees = {{1, "0001", "113"}, {2, "0001", "112"}, {3, "0002", "112"},
                                      {4, "0003", "109"}, {5, "0004", "114"}, {6, "0004", "113"},
                                      {7, "0006", "111"}, {8, "0006", " 99"}};
    // 0005 never paid.
    struct Case {
        FeeStatus status;
        Numbers expected;
        std::vector<double> groups;
        const char* title;
    };
    // UpTo1, UpTo2 and UpTo3 take groups from 1, 2 and 3 upwards, so each list is the tail of the
    // one before. Rows are ordered by group first, which puts 0006 ahead of 0003.
    const Case cases[] = {
        {FeeStatus::All, {"0001", "0002", "0003", "0004", "0005", "0006"}, {}, "繳費名冊"},
        {FeeStatus::Paid, {"0001"}, {}, "已繳費名冊"},
        {FeeStatus::UnpaidUpTo1, {"0002", "0006", "0003"}, {1, 2, 3}, "未繳費名冊"},
        {FeeStatus::UnpaidUpTo2, {"0006", "0003"}, {2, 3}, "未繳費名冊"},
        {FeeStatus::UnpaidUpTo3, {"0003"}, {3}, "未繳費名冊"},
    };
    for (const Case& c : cases) {
        SearchCriteria criteria;
        criteria.status = c.status;
        Result<SearchResult> r = selectMembers(criteria, members, fees, 113);
        GO_ASSERT_OK(r);
        EXPECT_EQ(numbersOf(r->set), c.expected);
        EXPECT_EQ(r->title, c.title);
        // The column exists just in the unpaid lists. A negative index means it is absent, and the
        // loop below tests for that before casting the index to size_t.
        const int group = r->set.columnIndex("ygroup");
        EXPECT_EQ(group >= 0, !c.groups.empty());
        for (size_t i = 0; group >= 0 && i < c.groups.size(); ++i) {
            EXPECT_EQ(r->set.cell(i, static_cast<size_t>(group))->number, c.groups[i]);
            const int sort = r->set.columnIndex("addrsort");
            EXPECT_EQ(r->set.cell(i, static_cast<size_t>(sort))->text, c.expected[i]);
        }
    }
}

TEST(MemberSearch, NeverPaidMemberHasNullYear) {
    SearchCriteria c;
    Result<SearchResult> r = selectMembers(c, memberRows({{"0001", "甲"}}), {}, 113);
    GO_ASSERT_OK(r);
    // isNull looks at the current row, so the cursor has to be on the first one.
    r->set.goTop();
    EXPECT_TRUE(r->set.isNull("year"));
}

// The callbacks capture this and the screen is given source and dialogs, so screen is declared
// last: it is built after everything it uses and destroyed before it.
struct SearchFlow : ::testing::Test {
    FixedSource source;
    ui::ScriptedDialogs dialogs;
    std::vector<uint32_t> moved;
    std::vector<std::pair<size_t, std::string>> browsed;
    ReportYears handedYears;
    MemberSearchScreen screen{source, dialogs,
                              SearchHandOff{[this](uint32_t r) { moved.push_back(r); },
                                            [this](SearchResult s, ReportYears y) {
                                                browsed.emplace_back(s.set.rowCount(), s.title);
                                                handedYears = y;
                                            }},
                              2024};
    // The rows arrive after the screen is built, so these tests rely on the screen reading its
    // source when it searches, not in its constructor.
    void SetUp() override { source.rows = fixture(); }
};

// With just the first number filled, the range is 0003..0003, so leaving the second field is
// enough to search, jump and close without confirm.
TEST_F(SearchFlow, LeavingTheSecondNumberJumpsToTheOneMember) {
    screen.setText(MemberSearchScreen::Field::fromNumber, "3");
    screen.leave(MemberSearchScreen::Field::toNumber);
    EXPECT_EQ(moved, std::vector<uint32_t>{3});
    EXPECT_TRUE(browsed.empty());
    EXPECT_TRUE(screen.closed());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SearchFlow, LeavingTheSecondNumberWithARangeDoesNotSearch) {
    screen.setText(MemberSearchScreen::Field::fromNumber, "1");
    screen.setText(MemberSearchScreen::Field::toNumber, "3");
    screen.leave(MemberSearchScreen::Field::toNumber);
    EXPECT_FALSE(screen.closed());
    screen.confirm();
    ASSERT_EQ(browsed.size(), 1u);
    EXPECT_EQ(browsed[0].first, 3u);
    EXPECT_EQ(browsed[0].second, "繳費名冊");
    // The clock year 2024 is year 113 of the ROC calendar (2024 - 1911); the two years before it
    // go along for the report.
    EXPECT_EQ(handedYears, (ReportYears{113, 112, 111}));
}

// Yes keeps the dialog open and puts the focus back on the first number for another try; No closes
// it. In neither case is a member handed over.
TEST_F(SearchFlow, NothingFoundAsksToGoOn) {
    screen.setText(MemberSearchScreen::Field::name, big5("無此人"));
    screen.chooseWithdrawn(true);
    EXPECT_EQ(screen.focus(), MemberSearchScreen::Field::month);
    dialogs.answerNext(ui::Answer::Yes);
    screen.confirm();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const ui::Message m = dialogs.messages()[0];
    EXPECT_EQ(m.text, "＊　查無相關資料,是否繼續?　＊");
    EXPECT_EQ(m.caption, "找不到記錄");
    EXPECT_EQ(m.icon, ui::Icon::Question);
    EXPECT_EQ(m.buttons, ui::Buttons::YesNo);
    EXPECT_FALSE(screen.closed());
    EXPECT_EQ(screen.focus(), MemberSearchScreen::Field::fromNumber);
    dialogs.answerNext(ui::Answer::No);
    screen.confirm();
    EXPECT_TRUE(screen.closed());
    EXPECT_TRUE(moved.empty());
}

TEST_F(SearchFlow, CaptionsMaskAndUpperCase) {
    EXPECT_EQ(
        screen.statusCaptions(),
        (std::vector<std::string>{"113年度(含)以前未繳費會員資料", "112年度(含)以前未繳費會員資料",
                                  "111年度(含)以前未繳費會員資料", "全部", "已繳費會員資料"}));
    EXPECT_EQ(screen.monthMask(), "999/99");
    // 2010 is year 99, so the month mask needs two digits for the year; from year 100 on it needs
    // three.
    EXPECT_EQ(MemberSearchScreen(source, dialogs, {}, 2010).monthMask(), "99/99");
    EXPECT_FALSE(screen.monthVisible());
    // ASCII letters only: 兀 is A4 61, whose trail byte is "a".
    screen.setText(MemberSearchScreen::Field::grad, "ntu" + big5("兀"));
    // Upper-casing byte by byte would turn the trail byte 61 into 41 and so change the character.
    EXPECT_EQ(screen.text(MemberSearchScreen::Field::grad), "NTU" + big5("兀"));
    screen.setText(MemberSearchScreen::Field::id, "a123");
    EXPECT_EQ(screen.text(MemberSearchScreen::Field::id), "A123");
}

TEST(MemberSearchCategories, PickListFollowsTheCategoryFieldAndItsPickSelects) {
    FixedSource source;
    source.rows = fixture();
    ui::ScriptedDialogs dialogs;
    std::vector<size_t> browsed;
    using F = MemberSearchScreen::Field;
    // The jump callback is null because this test expects a result of two rows, which goes to the
    // browse callback. The position in the category list is the index that pickCategory takes.
    MemberSearchScreen screen{
        source,
        dialogs,
        SearchHandOff{nullptr,
                      [&](SearchResult s, ReportYears) { browsed.push_back(s.set.rowCount()); }},
        2024,
        {big5("開業"), big5("醫院"), big5("醫院一")}};
    screen.enter(F::name);
    EXPECT_FALSE(screen.categoryListShown());
    screen.enter(F::bsep);
    EXPECT_TRUE(screen.categoryListShown());
    screen.pickCategory(3);  // past the list: nothing happens
    EXPECT_TRUE(screen.categoryListShown());
    EXPECT_EQ(screen.text(F::bsep), "");
    // A pick does three things at once: it fills the field, closes the list and moves the focus to
    // the practice address.
    screen.pickCategory(1);
    EXPECT_EQ(screen.text(F::bsep), big5("醫院"));
    EXPECT_FALSE(screen.categoryListShown());
    EXPECT_EQ(screen.focus(), F::baddr);
    // Enter in the field closes the list and keeps the typed text; leaving for another field too.
    screen.enter(F::bsep);
    screen.enterKey(F::bsep);
    EXPECT_FALSE(screen.categoryListShown());
    screen.enter(F::bsep);
    screen.enter(F::oname1);
    EXPECT_FALSE(screen.categoryListShown());
    screen.pickCategory(0);  // the list is closed: no pick
    EXPECT_EQ(screen.text(F::bsep), big5("醫院"));
    screen.confirm();  // 0001 and 0020 (its category stored with blanks around it)
    // The count shows that the category is compared whole: 0002 with 醫院一 begins with the picked
    // text but is not among the two.
    EXPECT_EQ(browsed, std::vector<size_t>{2});

    // Without categories there is nothing to pick from, so entering the field shows no list.
    MemberSearchScreen without{source, dialogs, {}, 2024};
    without.enter(F::bsep);
    EXPECT_FALSE(without.categoryListShown());
}

TEST_F(SearchFlow, CancelChangesNothing) {
    screen.cancel();
    EXPECT_TRUE(screen.closed());
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(browsed.empty());
}

}  // namespace
}  // namespace go::members
