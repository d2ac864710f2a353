#pragma once
// Finding a font file by family through fontconfig, as the system's font configuration has it
// (no fixed folder): so a face is used only when it is really installed, never guessed.

#include <string>

namespace go::report {

// The file of an installed face of exactly `family` (ASCII case ignored), or an empty string.
std::string findFontFile(const std::string& family);

}  // namespace go::report
