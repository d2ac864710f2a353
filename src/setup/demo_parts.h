#pragma once
// Internal to the demo generator: what its parts share. Members are made first; the ledgers and
// registers are made from them.

#include <string>
#include <vector>

#include "setup/demo_data.h"
#include "setup/demo_random.h"

namespace go::setup::demo {

struct Context {
    DemoRandom rng;
    CalendarDate today;
    std::string todayText;  // ROC date text of today
    int firstYear = 0;      // ROC years covered, first and last (today's)
    int lastYear = 0;

    // A random day of a ROC year between two months (both included), as ROC date text; empty
    // when it falls after today.
    std::string dateIn(int rocYear, int fromMonth = 1, int toMonth = 12);
};

// What the ledgers need to know of a member.
struct MemberFacts {
    std::string indx;
    std::string nameUtf8;
    std::string joinDate;                // ROC date text
    int joinYear = 0;                    // ROC
    int lastActiveYear = 0;              // ROC; before the withdrawal for a withdrawn member
    std::vector<std::string> paidDates;  // one receipt date per paid year in the covered years
};

// Members, their fee years and the change log.
std::vector<MemberFacts> makeMembers(Context& ctx, const DemoOptions& options, DemoData& out);
// Receipts (with the fee receipts of the members' paid years), subjects and payments.
void makeLedgers(Context& ctx, const DemoOptions& options, const std::vector<MemberFacts>& members,
                 DemoData& out);
// The incoming and outgoing registers.
void makeLetters(Context& ctx, const DemoOptions& options, DemoData& out);

// "113" for 113 (no leading blank): how years are written in running text.
std::string yearWord(int rocYear);

}  // namespace go::setup::demo
