#pragma once
// The demo generator's random numbers: a small seeded generator (SplitMix64) whose sequence is the
// same on every compiler and library, so one seed always gives the same data directory.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace go::setup {

class DemoRandom {
public:
    explicit DemoRandom(uint64_t seed) : m_state(seed) {}

    uint64_t next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number from lo to hi, both included.
    long long between(long long lo, long long hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<long long>(next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // True with the given chance in percent.
    bool percent(int chance) { return static_cast<int>(next() % 100) < chance; }
    // An index below n (n > 0).
    size_t index(size_t n) { return static_cast<size_t>(next() % n); }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[index(items.size())];
    }
    // An index chosen by weights (at least one weight above zero).
    size_t weighted(const std::vector<int>& weights) {
        long long total = 0;
        for (int w : weights) total += w;
        long long r = between(0, total - 1);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i]) return i;
            r -= weights[i];
        }
        return weights.size() - 1;
    }

    // An item chosen by the weights its `weight` member gives.
    template <typename T>
    const T& pickByWeight(const std::vector<T>& items) {
        std::vector<int> weights;
        weights.reserve(items.size());
        for (const T& item : items) weights.push_back(item.weight);
        return items[weighted(weights)];
    }

private:
    uint64_t m_state;
};

}  // namespace go::setup
