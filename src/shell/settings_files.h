#pragma once
// The shell's two settings files in the data directory: pswd.mem (variable `pswd`, eight digits:
// the password verifier and a carried number) and pictfile.mem (variable `pictfile`, the
// background picture's path as Big5 bytes). Names are found whatever their case.

#include <string>

#include "data/file_names.h"
#include "data/password_verifier.h"
#include "platform/base/file_system.h"
#include "platform/base/status.h"

namespace go::shell {

using data::kDefaultPicture;
using data::kIconFile;
using data::kMemberIndex;
using data::kPasswordFile;
using data::kPictureFile;

class SettingsFiles {
public:
    SettingsFiles(FileSystem& fs, std::string dataDir) : m_fs(fs), m_dir(std::move(dataDir)) {}

    FileSystem& fileSystem() const { return m_fs; }
    const std::string& dataDir() const { return m_dir; }
    // The path of `name` in the data directory: the existing entry whatever its case, or the
    // name as given when there is none.
    std::string pathOf(const std::string& name) const;

    // NotFound when the file or the variable is missing; Corrupt when `pswd` is not eight digits
    // (its first four at least).
    Result<data::StoredPassword> readPassword() const;
    Status writePassword(const data::StoredPassword& value) const;

    // The stored bytes of `pictfile`; NotFound when the file is absent.
    Result<std::string> readPicture() const;
    Status writePicture(const std::string& big5Path) const;

private:
    FileSystem& m_fs;
    std::string m_dir;
};

}  // namespace go::shell
