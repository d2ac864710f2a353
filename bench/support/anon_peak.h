#pragma once
// The process's anonymous memory (RssAnon), sampled every millisecond by a thread of its own while
// it lives: the pages of mapped files, which the system can drop, are not in it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace go::bench {

class AnonPeak {
public:
    AnonPeak() : m_peak(now()) {
        m_thread = std::thread([this] {
            while (!m_stop) {
                m_peak = std::max(m_peak.load(), now());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~AnonPeak() { stop(); }
    // The peak, in bytes.
    size_t stop() {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
            m_peak = std::max(m_peak.load(), now());
        }
        return m_peak;
    }

private:
    static size_t now() {
        std::FILE* f = std::fopen("/proc/self/status", "r");
        if (f == nullptr) return 0;
        char line[256];
        size_t kb = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "RssAnon: %zu kB", &kb) == 1) break;
        std::fclose(f);
        return kb * 1024;
    }
    std::atomic<size_t> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace go::bench
