/*
 * Builds random addresses and phone numbers for the demo's rows. The functions draw from the
 * DemoRandom they are given, so the number and order of draws shape the values that follow.
 * address asks writesOldNames once and uses the answer for city and district together, so one
 * address does not mix old and new names.
 */
#include "setup/demo_addresses.h"

#include <vector>

namespace go::setup::demo {
namespace {

// Of the addresses recorded before a renaming, the share in percent that still has the old names.
constexpr int kKeptOldNames = 70;

bool writesOldNames(Context& ctx, const District& d, const std::string& recorded) {
    if (d.oldCity.empty()) return false;
    const std::string renamed = toRocText(d.renamed);
    if (renamed > ctx.todayText) return true;  // the new names do not exist yet
    // Dates are compared as text, so recorded must have the form toRocText gives. An address
    // recorded on or after the renaming has the new names; an earlier one keeps the old names in
    // about 70 of 100 draws.
    return recorded < renamed && ctx.rng.percent(kKeptOldNames);
}

}  // namespace

std::string digits(DemoRandom& rng, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + rng.between(0, 9));
    return s;
}

const District& pickDistrict(DemoRandom& rng) {
    return rng.pickByWeight(districts());
}

std::string address(Context& ctx, const District& d, const std::string& recorded,
                    const std::string& road) {
    static const std::vector<std::string> kSections = {"一段", "二段", "三段", "四段", "五段"};
    DemoRandom& rng = ctx.rng;
    const bool old = writesOldNames(ctx, d, recorded);
    std::string a = d.postalCode + (old ? d.oldCity + d.oldDistrict : d.city + d.district);
    // Roads are looked up under the present city name even when the old one is written.
    a += road.empty() ? rng.pick(roadsOf(d.city)) : road;
    if (rng.percent(40)) a += rng.pick(kSections);
    if (rng.percent(25)) {
        a += std::to_string(rng.between(1, 300)) + "巷";
        if (rng.percent(30)) a += std::to_string(rng.between(1, 30)) + "弄";
    }
    a += std::to_string(rng.between(1, 350)) + "號";
    if (rng.percent(60)) {
        a += std::to_string(rng.between(2, 15)) + "樓";
        if (rng.percent(15)) a += "之" + std::to_string(rng.between(1, 5));
    }
    return a;
}

std::string telephone(DemoRandom& rng, const std::string& city) {
    const std::string area = areaCodeOf(city);
    // Area 02 gets eight digits, the fixed 2 and seven drawn; elsewhere one digit from 2 to 8 and
    // six more make seven.
    if (area == "02") return "(02)2" + digits(rng, 7);
    return "(" + area + ")" + std::to_string(rng.between(2, 8)) + digits(rng, 6);
}

std::string cellphone(DemoRandom& rng) {
    return "09" + digits(rng, 2) + "-" + digits(rng, 6);
}

}  // namespace go::setup::demo
