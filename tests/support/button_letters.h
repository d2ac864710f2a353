#pragma once
// The enabled buttons of a cycle as letters, in their order, for compact expectations:
// F P N B first/prev/next/bottom, A append, M modify, D delete, S save, C cancel, Q search,
// R print, X return.

#include <string>

#include "forms/record_cycle.h"

namespace go::testing_support {

template <typename Cycle>
std::string enabledLetters(const Cycle& c) {
    static const char kLetters[] = "FPNBAMDSCQRX";
    std::string out;
    int i = 0;
    for (forms::Button b : forms::allButtons()) {
        if (c.enabled(b)) out += kLetters[i];
        ++i;
    }
    return out;
}

}  // namespace go::testing_support
