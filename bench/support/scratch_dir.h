#pragma once
// A folder of this benchmark run's own under the system's temporary folder: made once, with a
// unique name that begins with `name`, and removed with everything in it when the run ends, so
// that no run reads or removes what another left or holds.

#include <filesystem>
#include <string>

#include "platform/base/process.h"

namespace go::bench {

inline const std::string& scratchDir() {
    struct Scratch {
        Scratch() : path(makeTemporaryFolder("guildoffice-bench-")) {}
        ~Scratch() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const Scratch scratch;
    return scratch.path;
}

// A path for `name` inside the run's own folder.
inline std::string scratchPath(const std::string& name) {
    return scratchDir() + "/" + name;
}

}  // namespace go::bench
