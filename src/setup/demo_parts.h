#pragma once
// Internal to the demo generator: what its parts share. Members are made first; the ledgers and
// registers are made from them.

#include <string>
#include <vector>

#include "setup/demo_data.h"
#include "setup/demo_random.h"
#include "setup/demo_vocabulary.h"

namespace go::setup::demo {

struct Context {
    Context(uint64_t seed, const CalendarDate& day)
        : rng(seed), today(day), todayText(toRocText(day)) {}

    DemoRandom rng;
    CalendarDate today;
    std::string todayText;  // ROC date text of today
    int firstYear = 0;      // ROC years covered, first and last (today's)
    int lastYear = 0;
    int lastEarlierProgramYear = 0;  // ROC; rows up to this year carry change fees and activities
    std::string kind;
    Profession profession = Profession::Pharmacy;
    bool chineseMedicineName = false;  // the association's name begins with 中醫師公會

    // A random office day of a ROC year between two months (both included), as ROC date text;
    // empty when it falls after today.
    std::string dateIn(int rocYear, int fromMonth = 1, int toMonth = 12);
    // A random office day from one ROC date to another (both included, the later one cut at
    // today); empty when there is none.
    std::string dateBetween(const std::string& from, const std::string& to);
    // A random day of a ROC year, office day or not (birthdays); empty when after today.
    std::string anyDayIn(int rocYear, int fromMonth = 1, int toMonth = 12);
    // Members are persons for kinds 01 and 04: the income rows name them, not their business.
    bool membersArePersons() const { return kind == "01" || kind == "04"; }
};

// What the ledgers need to know of a member.
struct MemberFacts {
    std::string indx;
    std::string nameUtf8;
    std::string payerUtf8;               // what a receipt names: the person or the business
    std::string joinDate;                // ROC date text
    int joinYear = 0;                    // ROC
    int lastActiveYear = 0;              // ROC; before the withdrawal for a withdrawn member
    std::vector<std::string> paidDates;  // one receipt date per paid year in the covered years
};

// Members, their fee years and the change log.
std::vector<MemberFacts> makeMembers(Context& ctx, const DemoOptions& options, DemoData& out);
// Receipts (with the fee receipts of the members' paid years), subjects and payments, with the
// pages of the reports printed so far.
void makeLedgers(Context& ctx, const DemoOptions& options, const std::vector<MemberFacts>& members,
                 DemoData& out);
// The incoming and outgoing registers.
void makeLetters(Context& ctx, const DemoOptions& options, DemoData& out);

// "113" for 113 (no leading blank): how years are written in running text.
std::string yearWord(int rocYear);
// The ROC year of ROC date text.
int rocYearOf(const std::string& rocDate);

}  // namespace go::setup::demo
