/*
 * Works out the names a backup and a restore agree on: the tables of an association, the dated
 * folder and the set-aside names. Only the free-suffix search and the folder check look at the
 * file system; the rest is built from the arguments alone.
 */
#include "utilities/backup_set.h"

#include <cstdio>
#include <filesystem>

namespace go::utilities {

namespace {

std::string twoDigits(int n) {
    char b[8];
    // Keeps the last two digits and pads with a zero: 2024 gives "24", 7 gives "07".
    std::snprintf(b, sizeof b, "%02d", n % 100);
    return b;
}

constexpr const char* kExtensions[] = {".dbf", ".cdx", ".fpt"};

}  // namespace

std::vector<SetTable> setTables(const std::string& code) {
    return {{"c" + code, "c"},           {"f" + code, "f"},   {"i" + code, "i"},
            {"o" + code, "o"},           {"di" + code, "di"}, {"do" + code, "do"},
            {"c" + code + "bak", "cbak"}};
}

std::string datedFolder(const std::string& chosen, data::CalendarDate today) {
    return joinPath(chosen, twoDigits(today.year) + twoDigits(today.month) + twoDigits(today.day));
}

std::string asideStamp(data::CalendarDate today, data::TimeOfDay time) {
    return twoDigits(today.month) + twoDigits(today.day) + twoDigits(time.minute);
}

std::string asideName(const SetTable& t, const std::string& ext, const std::string& stamp,
                      const std::string& suffix) {
    const std::string base = t.asidePrefix + stamp;
    if (ext == ".dbf") return base + suffix + ".bak";
    return base + ext + suffix + ".bak";
}

std::string freeAsideSuffix(FileSystem& fs, const std::string& dataDir,
                            const std::vector<SetTable>& tables, const std::string& stamp) {
    // One taken name rejects the suffix for the whole set, so all files set aside together share
    // one suffix. If only c030742.bak exists, every table gets "_2". The stamp has no hour, so
    // 09:42 and 10:42 on one day meet here.
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? "" : "_" + std::to_string(n);
        bool taken = false;
        for (const SetTable& t : tables) {
            for (const char* ext : kExtensions) {
                if (!findIgnoringCase(fs, dataDir, asideName(t, ext, stamp, suffix)).empty())
                    taken = true;
            }
        }
        if (!taken) return suffix;
    }
}

bool isSameOrInside(const std::string& path, const std::string& dir) {
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    const auto d = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
    auto pi = p.begin();
    // Compares whole path components, not characters, so /data2 does not count as inside /data.
    for (auto di = d.begin(); di != d.end(); ++di, ++pi) {
        if (di->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *di) return false;
    }
    return true;
}

}  // namespace go::utilities
