/*
 * Turns a set of options into the rows of the demo tables. generateDemoData first fixes the
 * covered ROC years and the profession in a Context, then makes members, ledgers and letters in
 * that order; the ledgers need the facts returned for the members. All three steps draw from the
 * context's one random generator, so an added or moved draw changes the rows made after it. The
 * date helpers return empty text rather than a day after today.
 */
#include "setup/demo_data.h"

#include <algorithm>
#include <optional>

#include "setup/demo_calendar.h"
#include "setup/demo_parts.h"

namespace go::setup {
namespace demo {
namespace {

// A day from `first` to `last` drawn again until it is an office day; after a few misses the
// office day nearest to the last draw. Empty when the days hold no office day.
std::optional<int> officeDayIn(DemoRandom& rng, int first, int last) {
    if (last < first) return std::nullopt;
    int day = first;
    for (int tries = 0; tries < 8; ++tries) {
        day = static_cast<int>(rng.between(first, last));
        if (isOfficeDay(dateOfDay(day))) return day;
    }
    // Later days are tried first; an earlier one is taken only when no office day is left up to
    // `last`.
    for (int d = day; d <= last; ++d) {
        if (isOfficeDay(dateOfDay(d))) return d;
    }
    for (int d = day; d >= first; --d) {
        if (isOfficeDay(dateOfDay(d))) return d;
    }
    return std::nullopt;
}

}  // namespace

std::string Context::dateIn(int rocYear, int fromMonth, int toMonth) {
    const int year = rocYear + kRocOffset;
    const std::optional<int> day =
        officeDayIn(rng, dayNumber({year, fromMonth, 1}),
                    dayNumber({year, toMonth, daysInMonth(year, toMonth)}));
    if (!day) return {};
    std::string text = toRocText(dateOfDay(*day));
    // Years fill three places, as in " 94/08/01", so text order is date order. A day after today
    // is not drawn again here: the caller gets empty text and must allow for it.
    if (text > todayText) return {};
    return text;
}

std::string Context::dateBetween(const std::string& from, const std::string& to) {
    const std::optional<CalendarDate> a = toCalendarDate(from);
    const std::optional<CalendarDate> b = toCalendarDate(std::min(to, todayText));
    if (!a || !b) return {};
    const std::optional<int> day = officeDayIn(rng, dayNumber(*a), dayNumber(*b));
    if (!day) return {};
    return toRocText(dateOfDay(*day));
}

std::string Context::anyDayIn(int rocYear, int fromMonth, int toMonth) {
    const int year = rocYear + kRocOffset;
    const int first = dayNumber({year, fromMonth, 1});
    const int last = dayNumber({year, toMonth, daysInMonth(year, toMonth)});
    std::string text = toRocText(dateOfDay(static_cast<int>(rng.between(first, last))));
    if (text > todayText) return {};
    return text;
}

std::string yearWord(int rocYear) {
    return std::to_string(rocYear);
}

int rocYearOf(const std::string& rocDate) {
    // std::stoi skips the leading space, so " 94/08/01" gives 94; empty text throws.
    return std::stoi(rocDate.substr(0, 3));
}

}  // namespace demo

DemoOptions demoOptionsFor(int members) {
    DemoOptions o;
    const DemoOptions usual;
    o.members = std::clamp(members, 1, kMaxDemoMembers);
    // Multiplying before dividing keeps the proportion in whole numbers: 300 members give 3000 *
    // 300 / 1500 = 600 receipts.
    o.receiptsPerYear = usual.receiptsPerYear * o.members / usual.members;
    o.paymentsPerYear = std::max(60, usual.paymentsPerYear * o.members / usual.members);
    o.changeLogRows = std::max(2, usual.changeLogRows * o.members / usual.members);
    return o;
}

DemoData generateDemoData(const DemoOptions& options) {
    demo::Context ctx(options.seed, options.today);
    ctx.lastYear = options.today.year - kRocOffset;
    ctx.firstYear = ctx.lastYear - options.years + 1;
    // With today in 2025 and the default options, the covered years are 105 to 114 and the earlier
    // program's 105 to 108.
    ctx.lastEarlierProgramYear = ctx.firstYear + options.earlierProgramYears - 1;
    ctx.kind = options.kind;
    ctx.chineseMedicineName = options.associationName.starts_with("中醫師公會");
    if (ctx.chineseMedicineName || options.kind == "03") {
        ctx.profession = demo::Profession::ChineseMedicine;
    }
    DemoOptions checked = options;
    checked.members = std::clamp(options.members, 0, kMaxDemoMembers);
    DemoData out;
    const std::vector<demo::MemberFacts> members = demo::makeMembers(ctx, checked, out);
    demo::makeLedgers(ctx, checked, members, out);
    demo::makeLetters(ctx, checked, out);
    return out;
}

}  // namespace go::setup
