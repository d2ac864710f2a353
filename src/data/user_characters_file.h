#pragma once
// The data directory's user-character file userchars.txt: one line per character outside Big5,
// the character and its user-defined code in hex ("堃 FA40"), in UTF-8. Blank lines and lines
// beginning with "#" are skipped. A missing file is an empty table.

#include <string>
#include <vector>

#include "platform/base/file_system.h"
#include "platform/text/user_characters.h"

namespace go::data {

inline constexpr const char* kUserCharactersFile = "userchars.txt";

struct UserCharactersFile {
    text::UserCharacters table;
    // One Traditional Chinese line per line of the file that was not taken, naming its number.
    std::vector<std::string> faults;
};

// Reads the file of `dataDir` (found whatever its letter case). IoError when it cannot be read.
Result<UserCharactersFile> readUserCharacters(FileSystem& fs, const std::string& dataDir);

// The table of a file's text, as readUserCharacters.
UserCharactersFile parseUserCharacters(std::string_view utf8);

}  // namespace go::data
