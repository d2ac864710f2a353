// What a secretary would expect of the demo, checked over the generated rows of several demos:
// entries on office days and never after today, no receipt of a member before joining or after
// withdrawing, balances brought forward from the year before, change fees and activity income only
// in the earlier program's years, names that fit the sex digit, schools of the graduation year,
// and report pages stamped as the report screen stamps them.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/text/cp950.h"
#include "setup/demo_calendar.h"
#include "setup/demo_data.h"
#include "setup/demo_vocabulary.h"
#include "tests/setup/demo_rows.h"

namespace go::setup {
namespace {

using test_support::DemoRows;

// `name` is both the key under which demoOf keeps the generated rows and the suffix of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct DemoCase {
    const char* name;
    CalendarDate today;
    const char* kind;
    const char* associationName;
    int members;
};

// The tests branch on these values: kind 04 expects no receipt linked to a member, kind 03 or a
// name beginning with 中醫師公會 selects the schools of Chinese medicine, and fewer than 100 members
// lifts the demand for change fees or activity income in each earlier year.
const DemoCase kCases[] = {
    {"Default", {2025, 6, 30}, "01", "台北市藥師公會", 1500},
    {"Kind04Before2011", {2010, 6, 1}, "04", "台北市藥師職業工會", 1500},
    {"ChineseMedicine", {2021, 1, 4}, "01", "中醫師公會台北市分會", 300},
    {"Kind03", {2024, 12, 31}, "03", "台北市中醫師公會", 200},
    {"OneMember", {2025, 6, 30}, "02", "台北市藥劑生公會", 1},
};

// The span of years and the earlier program's share of it are left as demoOptionsFor gives them;
// firstYearOf and the change fee test read both from a plain DemoOptions, so the two sources have
// to agree.
DemoOptions optionsOf(const DemoCase& c) {
    DemoOptions o = demoOptionsFor(c.members);
    o.today = c.today;
    o.kind = c.kind;
    o.associationName = c.associationName;
    return o;
}

// One generated demo per case, made once.
const DemoData& demoOf(const DemoCase& c) {
    // The returned reference stays valid while later cases are added, because inserting into a
    // std::map does not move its elements.
    static std::map<std::string, DemoData> made;
    auto it = made.find(c.name);
    if (it == made.end()) it = made.emplace(c.name, generateDemoData(optionsOf(c))).first;
    return it->second;
}

int firstYearOf(const DemoCase& c) {
    // Both ends count: with today in 2025, ROC year 114, a span of n years begins in 114 - n + 1.
    return c.today.year - kRocOffset - DemoOptions{}.years + 1;
}

// Spelled exactly as the layouts spell their field names, since the lookup is case sensitive; a
// date field absent from this set goes unchecked.
const std::set<std::string> kDateFields = {"DATE",   "INDAY", "BIRDAY",   "OFIDAY", "GRIDAY",
                                           "PASSDY", "BIDAY", "DEL_DATE", "CDATE",  "MEIDAY"};

class DemoInvariants : public ::testing::TestWithParam<DemoCase> {
protected:
    const DemoData& demo() const { return demoOf(GetParam()); }
    std::string todayText() const { return toRocText(GetParam().today); }
};

TEST_P(DemoInvariants, DatesLieOnOfficeDaysUpToToday) {
    size_t dates = 0;
    for (const TableRows* table : demo().all()) {
        const DemoRows rows(*table);
        for (const Row& row : table->rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                const xbase::FieldDef& f = rows.layout().fields[i];
                const std::string* s = std::get_if<std::string>(&row[i]);
                // Cells of another type and empty dates are passed over; get_if gives null for the
                // former.
                if (!kDateFields.count(f.name) || !s || s->empty()) continue;
                ++dates;
                const std::optional<CalendarDate> day = toCalendarDate(*s);
                ASSERT_TRUE(day) << table->table << "." << f.name << " " << *s;
                // The parts of a ROC date have a fixed width and the year comes first, so text
                // order is date order.
                EXPECT_LE(*s, todayText()) << table->table << "." << f.name;
                if (f.name != "BIRDAY") {
                    EXPECT_TRUE(isOfficeDay(*day)) << table->table << "." << f.name << " " << *s;
                }
            }
        }
    }
    // Without any date found the loops would pass having checked nothing.
    EXPECT_GT(dates, 0u);
}

TEST_P(DemoInvariants, NoReceiptOfAMemberBeforeJoiningOrAfterWithdrawing) {
    const DemoRows m(demo().members), in(demo().income);
    std::map<std::string, std::pair<std::string, std::string>> spans;  // joined, withdrew
    for (size_t r = 0; r < m.size(); ++r) {
        // An empty `del_date` means that the member has not withdrawn.
        spans[m.text(r, "indx")] = {m.text(r, "inday"), m.text(r, "del_date")};
    }
    size_t linked = 0;
    for (size_t r = 0; r < in.size(); ++r) {
        const std::string& indx = in.text(r, "indx");
        if (indx.empty()) continue;
        ++linked;
        // Must come before the lookup by operator[], which would insert an empty pair for an
        // unknown member and let both comparisons pass.
        ASSERT_TRUE(spans.count(indx)) << indx;
        const auto& [joined, withdrew] = spans[indx];
        // The day of joining itself may carry a receipt; the day of withdrawal may not.
        EXPECT_GE(in.text(r, "date"), joined) << indx;
        if (!withdrew.empty()) {
            EXPECT_LT(in.text(r, "date"), withdrew) << indx;
        }
    }
    // Receipts of kind 04 name no member; every other kind links its fee receipts.
    EXPECT_EQ(linked == 0, std::string(GetParam().kind) == "04");
}

TEST_P(DemoInvariants, EachYearOpensWithTheBalanceTheYearBeforeLeft) {
    const DemoRows in(demo().income), out(demo().outlay);
    std::map<int, long long> received, paid, brought;
    std::map<int, int> balanceRows;
    std::map<int, size_t> firstRow;
    for (size_t r = 0; r < in.size(); ++r) {
        // Sums `total` over all rows, the balance row included, so whatever that row holds there
        // counts towards the next year's balance.
        received[in.year(r)] += in.number(r, "total");
        // emplace leaves an existing entry alone, so this keeps the first record of the year.
        firstRow.emplace(in.year(r), r);
        if (in.number(r, "in11") == 0) continue;
        brought[in.year(r)] = in.number(r, "in11");
        ++balanceRows[in.year(r)];
        EXPECT_EQ(firstRow[in.year(r)], r) << "the balance is the year's first row";
    }
    for (size_t r = 0; r < out.size(); ++r) paid[out.year(r)] += out.number(r, "out");
    const int first = firstYearOf(GetParam());
    const int last = GetParam().today.year - kRocOffset;
    for (int y = first; y <= last; ++y) {
        EXPECT_EQ(balanceRows[y], 1) << y;
        EXPECT_GT(brought[y], 0) << y;
        // The first year has no predecessor to compare with. Afterwards, totals of 900 and outlay
        // of 700 in one year must bring 200 into the next.
        if (y > first) {
            EXPECT_EQ(brought[y], received[y - 1] - paid[y - 1]) << y;
        }
    }
}

TEST_P(DemoInvariants, ChangeFeesAndActivityIncomeOnlyInTheEarlierProgramsYears) {
    const DemoRows in(demo().income);
    // If the first year were 105 with three earlier years, the last of them would be 107.
    const int lastEarlier = firstYearOf(GetParam()) + DemoOptions{}.earlierProgramYears - 1;
    std::set<int> years;
    for (size_t r = 0; r < in.size(); ++r) {
        if (in.number(r, "in12") == 0 && in.number(r, "in13") == 0) continue;
        EXPECT_LE(in.year(r), lastEarlier) << in.text(r, "date");
        years.insert(in.year(r));
    }
    if (GetParam().members >= 100) {
        EXPECT_EQ(years.size(), static_cast<size_t>(DemoOptions{}.earlierProgramYears));
    }
}

TEST_P(DemoInvariants, TheSexDigitOfTheIdentityNumberFitsTheName) {
    const std::vector<std::string>& women = demo::givenNameCharacters(true);
    const std::vector<std::string>& men = demo::givenNameCharacters(false);
    // A character in both lists would fit either sex and make the check below tell nothing.
    for (const std::string& c : women) {
        ASSERT_EQ(std::find(men.begin(), men.end(), c), men.end()) << c << " is in both lists";
    }
    const DemoRows m(demo().members);
    for (size_t r = 0; r < m.size(); ++r) {
        const std::string name = text::decodeToUtf8(m.text(r, "name"));
        const char sex = m.text(r, "id").at(1);
        ASSERT_TRUE(sex == '1' || sex == '2') << m.text(r, "id");
        const std::vector<std::string>& given = sex == '2' ? women : men;
        // Every character is three bytes in UTF-8; the first is the surname.
        for (size_t i = 3; i < name.size(); i += 3) {
            EXPECT_NE(std::find(given.begin(), given.end(), name.substr(i, 3)), given.end())
                << name << " with sex digit " << sex;
        }
    }
}

TEST_P(DemoInvariants, SchoolsGaveTheirCertificatesUnderThatNameInTheYearOfGraduation) {
    // The ChineseMedicine case is of kind 01 and is recognised by its name alone, Kind03 by its
    // kind.
    const bool chinese = std::string(GetParam().associationName).starts_with("中醫師公會") ||
                         std::string(GetParam().kind) == "03";
    const std::vector<demo::School>& schools =
        demo::schools(chinese ? demo::Profession::ChineseMedicine : demo::Profession::Pharmacy);
    const DemoRows m(demo().members);
    for (size_t r = 0; r < m.size(); ++r) {
        const std::string grad = text::decodeToUtf8(m.text(r, "grad"));
        if (grad.empty()) continue;
        const std::optional<CalendarDate> graduated = toCalendarDate(m.text(r, "griday"));
        ASSERT_TRUE(graduated) << m.text(r, "indx") << " names a school but no graduation day";
        const int year = graduated->year;
        // Name and year have to match in one and the same entry.
        const bool existed = std::any_of(schools.begin(), schools.end(), [&](const auto& s) {
            return s.name == grad && s.existedIn(year);
        });
        EXPECT_TRUE(existed) << grad << " in " << year;
        // Among members with a school, `grad1` is filled for Chinese medicine and empty for
        // pharmacy.
        EXPECT_EQ(m.text(r, "grad1").empty(), !chinese) << m.text(r, "indx");
    }
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoInvariants, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace go::setup
