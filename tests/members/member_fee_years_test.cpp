// Paid years on the member screen follow their member: the preset number skips numbers that still
// have paid years, taking such a number over is asked first, the years typed for a new member go
// with the number it is saved under, and one rule decides which typed years are recorded.
#include <gtest/gtest.h>

#include "member_screen_harness.h"
#include "members/fee_years.h"
#include "members/member_numbers.h"
#include "tests/support/status_assert.h"

using namespace go;
using namespace go::members;
using go::members::testing::big5;
using go::members::testing::member;
using go::members::testing::Screen;
using go::members::testing::threeMembers;

namespace {

std::vector<std::string> yearsOf(const Screen& s, const std::string& indx) {
    std::vector<std::string> years;
    for (const FeeRow& r : s.store.feeRows())
        if (r.indx == indx) years.push_back(r.year);
    return years;
}

}  // namespace

TEST(PresetMembershipNumber, MovesPastNumbersThatStillHavePaidYears) {
    const std::vector<NumberRow> members = {{1, "0012"}, {2, "0120"}};
    const struct {
        std::vector<FeeRow> fees;
        const char* preset;
    } kCases[] = {
        {{}, "0121"},
        {{{1, "0012", "113"}}, "0121"},                      // a member's own years
        {{{1, "0121", "113"}}, "0122"},                      // a deleted member's years
        {{{1, "0121", "113"}, {2, "0122", "114"}}, "0123"},  // one after the other
        {{{1, "0122", "113"}}, "0121"},                      // only the preset itself moves
    };
    for (const auto& c : kCases) EXPECT_EQ(presetMembershipNumber(members, c.fees), c.preset);
    EXPECT_EQ(presetMembershipNumber({}, {{1, "0001", "113"}}), "0002");
}

TEST(MemberFeeYears, YearsTypedForANewMemberFollowTheNumberItIsSavedUnder) {
    Screen s(threeMembers());
    s.screen->append();
    ASSERT_EQ(s.value("indx"), "0121");
    s.screen->editYear("114");
    s.screen->leaveYear();  // written at once, under 0121 for now
    ASSERT_TRUE(s.type("indx", "1600"));
    EXPECT_EQ(s.screen->feeYears().size(), 1u);
    ASSERT_TRUE(s.type("name", big5("新會員")));
    ASSERT_EQ(s.screen->save(), forms::SaveOutcome::Saved);
    EXPECT_EQ(yearsOf(s, "1600"), std::vector<std::string>{"114"});
    EXPECT_TRUE(yearsOf(s, "0121").empty());
}

TEST(MemberFeeYears, ANumberLeftWithPaidYearsIsNotPresetAfterADelete) {
    Screen s(threeMembers());
    GO_ASSERT_OK(s.store.appendFee("0121", "113"));  // the years of a deleted 0121
    s.screen->append();
    EXPECT_EQ(s.value("indx"), "0122");
    EXPECT_TRUE(s.screen->feeYears().empty());  // the blank new member shows no paid year
}

TEST(MemberFeeYears, ReinstatingPresetsTheSameWay) {
    Screen s(threeMembers());
    GO_ASSERT_OK(s.store.appendFee("0121", "113"));
    s.goTo("0015");
    s.screen->reinstate();
    EXPECT_EQ(s.value("indx"), "0122");
}

TEST(MemberFeeYears, TakingOverPaidYearsIsAsked) {
    const struct {
        ui::Answer answer;
        bool accepted;
        const char* after;
    } kCases[] = {{ui::Answer::Yes, true, "0007"}, {ui::Answer::No, false, "    "}};
    for (const auto& c : kCases) {
        Screen s(threeMembers());
        GO_ASSERT_OK(s.store.appendFee("0007", "112"));
        GO_ASSERT_OK(s.store.appendFee("0007", "113"));
        s.screen->append();
        s.dialogs.answerNext(c.answer);
        EXPECT_EQ(s.type("indx", "7"), c.accepted);
        EXPECT_EQ(s.value("indx"), c.after);
        ASSERT_EQ(s.dialogs.messages().size(), 1u);
        const ui::Message asked = s.dialogs.messages()[0];
        EXPECT_EQ(asked.text,
                  "會籍編號 [ 0007 ] 已無會員資料，但仍有繳費年度 [ 113、112 ]，"
                  "使用此編號將承接這些年度，確定嗎?");
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(asked.defaultButton, ui::Answer::No);
        EXPECT_EQ(s.screen->feeYears().size(), c.accepted ? 2u : 0u);
        if (!c.accepted) {
            EXPECT_EQ(s.screen->focus(), "indx");
        }
        EXPECT_EQ(s.store.feeRows().size(), 2u);  // the old rows stay either way
    }
}

TEST(MemberFeeYears, AMembersOwnYearsAreNotAskedAboutWhileModifying) {
    Screen s(threeMembers());
    GO_ASSERT_OK(s.store.appendFee("0012", "113"));
    s.screen->modify();
    EXPECT_TRUE(s.type("indx", "12"));
    EXPECT_TRUE(s.dialogs.messages().empty());
}

TEST(MemberFeeYears, OneRuleForTheYearsThatAreRecorded) {
    // Today is ROC 114, so next year is 115; the member joined in ROC 99.
    const struct {
        const char* joined;
        const char* typed;
        const char* message;  // empty: recorded without a word
        ui::Answer answer;
        bool recorded;
    } kCases[] = {
        {" 99/01/05", "0", "繳納年度 [ 0 ] 錯誤，請重新輸入", ui::Answer::Ok, false},
        {" 99/01/05", "99", "", ui::Answer::Ok, true},
        {" 99/01/05", "115", "", ui::Answer::Ok, true},
        {" 99/01/05", "98", "繳納年度 [ 98 ] 早於入會年度 [ 99 ]，確定要登錄嗎?", ui::Answer::Yes,
         true},
        {" 99/01/05", "98", "繳納年度 [ 98 ] 早於入會年度 [ 99 ]，確定要登錄嗎?", ui::Answer::No,
         false},
        {" 99/01/05", "999", "繳納年度 [ 999 ] 晚於明年 [ 115 ]，確定要登錄嗎?", ui::Answer::No,
         false},
        {" 99/01/05", "116", "繳納年度 [ 116 ] 晚於明年 [ 115 ]，確定要登錄嗎?", ui::Answer::Yes,
         true},
        {"   /  /  ", "1", "", ui::Answer::Ok, true},  // no joining date: no lower bound
        {"", "50", "", ui::Answer::Ok, true},
    };
    for (const auto& c : kCases) {
        auto row = member("0012", "王小明");
        row["inday"] = c.joined;
        Screen s({row});
        s.dialogs.answerNext(c.answer);
        s.screen->editYear(c.typed);
        s.screen->leaveYear();
        EXPECT_EQ(s.store.feeRows().size(), c.recorded ? 1u : 0u) << c.typed;
        EXPECT_EQ(s.screen->focus(), "year");
        const auto messages = s.dialogs.messages();
        if (*c.message == 0) {
            EXPECT_TRUE(messages.empty()) << c.typed;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.typed;
            EXPECT_EQ(messages[0].text, c.message);
            EXPECT_EQ(messages[0].caption, "警告");
            EXPECT_EQ(messages[0].icon, ui::Icon::Exclamation);
            EXPECT_EQ(messages[0].buttons,
                      c.answer == ui::Answer::Ok ? ui::Buttons::Ok : ui::Buttons::YesNo);
        }
    }
}
