#pragma once
// Internal to the demo generator: addresses and telephone numbers of members and practices.
// Addresses are written with the place names of the day they were recorded: a district of a
// county that became a city keeps the county's names in most addresses recorded before, as an
// address nobody changed does.

#include <string>

#include "setup/demo_parts.h"

namespace go::setup::demo {

std::string digits(DemoRandom& rng, int count);
const District& pickDistrict(DemoRandom& rng);

// A mailing address: three-digit postal code, city, district, road and house number. `road`
// empty picks one of the city's roads; `recorded` is ROC date text.
std::string address(Context& ctx, const District& d, const std::string& recorded,
                    const std::string& road = {});

std::string telephone(DemoRandom& rng, const std::string& city);
std::string cellphone(DemoRandom& rng);

}  // namespace go::setup::demo
