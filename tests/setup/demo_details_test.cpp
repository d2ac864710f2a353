// The demo's details a secretary would recognise, and what the kinds and the size change: money
// that comes in covers what goes out, receipt books, addresses and schools the clean-up tools
// find, letter subjects that fit their writers, the kinds' own ways, and 9,999 members.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/text/char_match.h"
#include "platform/text/cp950.h"
#include "setup/demo_data.h"
#include "tests/setup/demo_rows.h"

namespace go::setup {
namespace {

using test_support::DemoRows;

// demoOptionsFor has to come first: it chooses the options for the number of members, and the
// lines after it replace just the day, the kind and the name.
DemoData demoOf(const CalendarDate& today, const char* kind, const char* name, int members) {
    DemoOptions o = demoOptionsFor(members);
    o.today = today;
    o.kind = kind;
    o.associationName = name;
    return generateDemoData(o);
}

// Generated at the first call and kept until the program ends, so the tests that use it share one
// data set. It is const because they all read the same rows.
const DemoData& usual() {
    static const DemoData data = demoOf({2025, 6, 30}, "01", "台北市藥師公會", 1500);
    return data;
}

// Demo rows hold Big5 bytes while the literals here are UTF-8, so a literal must be converted
// before it is compared with a field.
std::string big5(const char* utf8) {
    return text::encodeFromUtf8(utf8);
}

TEST(DemoDetails, IncomeCoversTheOutlayInMostYears) {
    const DemoRows in(usual().income), out(usual().outlay);
    std::map<int, long long> received, paid;
    for (size_t r = 0; r < in.size(); ++r) {
        // Amounts under in11 are part of a receipt's total but are left out of the money counted
        // here as received.
        received[in.year(r)] += in.number(r, "total") - in.number(r, "in11");
    }
    for (size_t r = 0; r < out.size(); ++r) paid[out.year(r)] += out.number(r, "out");
    int covered = 0;
    for (const auto& [year, amount] : received) {
        covered += amount >= paid[year];
        EXPECT_GT(paid[year], amount / 2) << year;  // and is not a small part of it
    }
    // Three quarters, written without division. With ten years at least 8 must be covered: 8 * 4 =
    // 32 reaches 30, but 7 * 4 = 28 does not.
    EXPECT_GE(covered * 4, static_cast<int>(received.size()) * 3);
}

TEST(DemoDetails, ReceiptNumbersDoNotAllRunFromOneFixedStart) {
    const DemoRows in(usual().income);
    std::map<int, std::string> first;
    // try_emplace keeps the entry already there, so each year ends up with its first receipt. This
    // relies on the receipts being in date order.
    for (size_t r = 0; r < in.size(); ++r) first.try_emplace(in.year(r), in.text(r, "ino"));
    std::set<std::string> endings;
    for (const auto& [year, ino] : first) endings.insert(ino.substr(ino.size() - 5));
    // More than half of the years must start from a different last five digits; for ten years that
    // is at least 6 endings.
    EXPECT_GT(endings.size(), first.size() / 2);
    EXPECT_FALSE(endings.count("00001") && endings.size() == 1);
}

TEST(DemoDetails, AddressesForTheWholeCharacterMatchAndTheCleanUpTools) {
    const DemoRows m(usual().members);
    const std::string chiayi = big5("嘉義市垂楊路");
    // In Big5 市垂 is A5 AB AB AB and 垂 is AB AB. In 嘉義市垂 a byte search therefore stops at offset 5,
    // inside 市, while the character starts at offset 6.
    const std::string road = big5("垂");
    const std::string oldCounty = big5("台北縣");
    size_t onChiayiRoad = 0, misleadingBytes = 0, oldCountyAddresses = 0;
    for (size_t r = 0; r < m.size(); ++r) {
        for (const char* field : {"addr", "idaddr", "baddr"}) {
            const std::string& a = m.text(r, field);
            oldCountyAddresses += text::containsChars(a, oldCounty);
            if (!text::containsChars(a, chiayi)) continue;
            ++onChiayiRoad;
            // A byte search finds 垂 inside 市垂 before the character itself.
            misleadingBytes += a.find(road) != text::findChars(a, road);
        }
    }
    EXPECT_GE(onChiayiRoad, 2u);
    // Each address found must show the difference between the two searches, or it would be of no
    // use for trying the character match.
    EXPECT_EQ(misleadingBytes, onChiayiRoad);
    EXPECT_GT(oldCountyAddresses, 10u);
}

TEST(DemoDetails, SomeSchoolsHaveTheOldNamesTheRenamesLookFor) {
    const DemoRows m(usual().members);
    std::map<std::string, int> count;
    // Whole values are counted, so a name must match exactly, and the spellings with 台 and 臺 are
    // counted apart.
    for (size_t r = 0; r < m.size(); ++r) ++count[text::decodeToUtf8(m.text(r, "grad"))];
    for (const char* old : {"嘉南藥理學院", "嘉南科技大學", "大仁藥專", "台北醫學院", "臺北醫學院",
                            "台北大學", "大仁技術學院"}) {
        EXPECT_GT(count[old], 0) << old;
    }
}

TEST(DemoDetails, LetterSubjectsFitTheirWriters) {
    const DemoRows di(usual().incoming), dout(usual().outgoing);
    const std::string letter = big5("函");
    const std::string enclosed = big5("檢送");
    std::map<long long, size_t> byCategory;
    for (size_t r = 0; r < di.size(); ++r) {
        const std::string& subject = di.text(r, "content");
        ++byCategory[di.number(r, "dept")];
        if (di.number(r, "dept") == 1) {
            EXPECT_TRUE(text::beginsWithChars(subject, letter));
        }
        if (di.number(r, "dept") == 2) {
            EXPECT_TRUE(text::beginsWithChars(subject, enclosed));
        }
    }
    // Exactly three values of dept occur; the third has no rule for how its subjects begin.
    EXPECT_EQ(byCategory.size(), 3u);
    size_t sent = 0;
    for (size_t r = 0; r < dout.size(); ++r) {
        sent += text::beginsWithChars(dout.text(r, "content"), enclosed);
    }
    // More than half of the outgoing letters must begin with 檢送; the rest may begin otherwise.
    EXPECT_GT(sent * 2, dout.size());
}

TEST(DemoDetails, AgenciesBearTheNamesOfTheLettersDays) {
    // The demo ends in 2015 so that its letters lie on both sides of the change of name on
    // 102/07/23, which is 2013-07-23.
    const DemoData around2013 = demoOf({2015, 6, 30}, "01", "台北市藥師公會", 300);
    const std::string oldMinistry = big5("行政院衛生署");
    const std::string newMinistry = big5("衛生福利部");
    size_t before = 0, after = 0;
    for (const TableRows* table : {&around2013.incoming, &around2013.outgoing}) {
        const DemoRows rows(*table);
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string& name = rows.text(r, "name");
            // Text order is date order here too, because a year below 100 starts with a blank,
            // which sorts before "102".
            const bool renamed = rows.text(r, "date") >= "102/07/23";
            // Looks for the name that is wrong on the letter's date. Letters to or from other
            // bodies contain neither name and pass.
            EXPECT_FALSE(text::containsChars(name, renamed ? oldMinistry : newMinistry))
                << text::decodeToUtf8(name) << " on " << rows.text(r, "date");
            before += text::containsChars(name, oldMinistry);
            after += text::containsChars(name, newMinistry);
        }
    }
    // Both names must occur, or the check in the loop could pass without having met the ministry
    // at all.
    EXPECT_GT(before, 0u);
    EXPECT_GT(after, 0u);
}

TEST(DemoDetails, KindsAndNamesChangeTheRowsAsTheirScreensExpect) {
    // Receipts of kind 04 name no member and have nothing under in2 and in4. Money appears under
    // in8 to in10 instead, and there are no fee years.
    const DemoData union04 = demoOf({2010, 6, 1}, "04", "台北市藥師職業工會", 300);
    const DemoRows in04(union04.income), di04(union04.incoming);
    long long premiums = 0;
    for (size_t r = 0; r < in04.size(); ++r) {
        EXPECT_TRUE(in04.text(r, "indx").empty());
        EXPECT_EQ(in04.number(r, "in2") + in04.number(r, "in4"), 0);
        premiums += in04.number(r, "in8") + in04.number(r, "in9") + in04.number(r, "in10");
    }
    EXPECT_GT(premiums, 0);
    EXPECT_TRUE(union04.feeYears.rows.empty());
    for (size_t r = 0; r < di04.size(); ++r) {
        // Decoded to UTF-8 first, where a plain find can't match across two characters as it can
        // in Big5.
        const std::string sender = text::decodeToUtf8(di04.text(r, "name"));
        if (di04.number(r, "dept") == 1) {
            EXPECT_NE(sender.find("勞"), std::string::npos) << sender;
        }
        if (di04.number(r, "dept") == 2) {
            EXPECT_NE(sender.find("健"), std::string::npos) << sender;
        }
    }

    const DemoData kind03 = demoOf({2024, 12, 31}, "03", "台北市中醫師公會", 200);
    const DemoRows di03(kind03.incoming);
    for (size_t r = 0; r < di03.size(); ++r) {
        EXPECT_EQ(di03.number(r, "dept"), 1);
    }

    // The kind is still 01 here; it is the name, with 中醫師公會 in it, that changes the associations
    // written to and the members' grad1.
    const DemoData chinese = demoOf({2024, 12, 31}, "01", "中醫師公會台北市分會", 200);
    const DemoRows cm(chinese.members), dicm(chinese.incoming);
    std::set<std::string> associations;
    for (size_t r = 0; r < dicm.size(); ++r) {
        if (dicm.number(r, "dept") == 2)
            associations.insert(text::decodeToUtf8(dicm.text(r, "name")));
    }
    EXPECT_TRUE(associations.count("中保會"));
    EXPECT_FALSE(associations.count("省公會"));
    for (size_t r = 0; r < cm.size(); ++r) {
        EXPECT_FALSE(cm.text(r, "grad1").empty());
    }

    // Members of kinds other than 01 and 04 are businesses: receipts name the business.
    const DemoRows members03(kind03.members), in03(kind03.income);
    std::map<std::string, std::string> business;
    for (size_t r = 0; r < members03.size(); ++r) {
        business[members03.text(r, "indx")] = members03.text(r, "bname");
    }
    for (size_t r = 0; r < in03.size(); ++r) {
        // Receipts without a member number have no member whose business could be looked up.
        if (!in03.text(r, "indx").empty()) {
            EXPECT_EQ(in03.text(r, "company"), business[in03.text(r, "indx")]);
        }
    }
}

TEST(DemoDetails, NineThousandNineHundredAndNinetyNineMembersWithLedgersInProportion) {
    // The largest size allowed. One member more would need a fifth digit in indx.
    const DemoData big = demoOf({2025, 6, 30}, "01", "台北市藥師公會", kMaxDemoMembers);
    const DemoRows m(big.members), in(big.income);
    std::set<std::string> numbers;
    for (size_t r = 0; r < m.size(); ++r) {
        const std::string& indx = m.text(r, "indx");
        EXPECT_EQ(indx.size(), 4u);
        EXPECT_EQ(indx.find_first_not_of("0123456789"), std::string::npos) << indx;
        numbers.insert(indx);
    }
    EXPECT_EQ(numbers.size(), 9999u);
    EXPECT_EQ(*numbers.begin(), "0001");
    EXPECT_EQ(*numbers.rbegin(), "9999");
    std::map<int, size_t> receipts;
    for (size_t r = 0; r < in.size(); ++r) ++receipts[in.year(r)];
    // The same 1.8 to 2 receipts per member as in the usual demo: more than 17998 and at most
    // 19998. Multiplying before dividing keeps the integer result exact to the unit. 113 is the
    // last full year.
    EXPECT_GT(receipts[113], 9999u * 18 / 10);
    EXPECT_LE(receipts[113], 9999u * 2);
    // Every amount still fits its field.
    for (const TableRows* table : {&big.income, &big.outlay, &big.subjects}) {
        const DemoRows rows(*table);
        for (const Row& row : table->rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                if (const auto* n = std::get_if<long long>(&row[i])) {
                    // Amounts grow with the number of members, so the largest demo is the one most
                    // likely to outgrow a field's width.
                    EXPECT_LE(std::to_string(*n).size(), rows.layout().fields[i].length)
                        << table->table << "." << rows.layout().fields[i].name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace go::setup
