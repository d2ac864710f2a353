#include "setup/demo_data.h"

#include "setup/demo_parts.h"

namespace go::setup {
namespace demo {

std::string Context::dateIn(int rocYear, int fromMonth, int toMonth) {
    const int year = rocYear + kRocOffset;
    const int month = static_cast<int>(rng.between(fromMonth, toMonth));
    const int day = static_cast<int>(rng.between(1, daysInMonth(year, month)));
    std::string text = toRocText({year, month, day});
    if (text > todayText) return {};
    return text;
}

std::string yearWord(int rocYear) {
    return std::to_string(rocYear);
}

}  // namespace demo

DemoData generateDemoData(const DemoOptions& options) {
    demo::Context ctx{DemoRandom(options.seed), options.today, toRocText(options.today), 0, 0};
    ctx.lastYear = options.today.year - kRocOffset;
    ctx.firstYear = ctx.lastYear - options.years + 1;
    DemoData out;
    const std::vector<demo::MemberFacts> members = demo::makeMembers(ctx, options, out);
    demo::makeLedgers(ctx, options, members, out);
    demo::makeLetters(ctx, options, out);
    return out;
}

}  // namespace go::setup
