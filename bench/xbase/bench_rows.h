#pragma once
// Member-like rows for the benchmarks: a six-digit member number, a Big5 name, an identity
// number, a Big5 address, a telephone, an ROC birth date and a fee, the same for both stores.

#include <string>
#include <vector>

namespace go::bench {

struct BenchRow {
    std::string indx, name, id, addr, tel, birday;
    int fee = 0;
};

// `count` rows, the same for the same count (a fixed seed).
std::vector<BenchRow> benchRows(size_t count);

// A Big5 street name that occurs in about one address in a hundred.
std::string rareAddressPart();

}  // namespace go::bench
