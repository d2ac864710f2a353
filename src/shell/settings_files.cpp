/*
 * Reads and writes the two settings, each as one text variable in its own file, with pathOf
 * choosing the path for reads and writes alike.
 */
#include "shell/settings_files.h"

#include "platform/memvars/mem_file.h"

namespace go::shell {

std::string SettingsFiles::pathOf(const std::string& name) const {
    const std::string found = findIgnoringCase(m_fs, m_dir, name);
    // If the file exists as PSWD.MEM, a write goes to that entry and not to a second file beside
    // it.
    return found.empty() ? joinPath(m_dir, name) : found;
}

Result<data::StoredPassword> SettingsFiles::readPassword() const {
    const std::string path = pathOf(kPasswordFile);
    Result<std::string> text = memvars::loadTextVar(m_fs, path, "pswd");
    if (!text) return text.status();
    data::StoredPassword stored;
    // A failed load keeps its own status; Corrupt from here means the text was loaded but did not
    // parse.
    if (!data::parseStoredPassword(*text, &stored)) {
        return corrupt(path + ": pswd does not hold the password digits");
    }
    return stored;
}

Status SettingsFiles::writePassword(const data::StoredPassword& value) const {
    return memvars::saveTextVar(m_fs, pathOf(kPasswordFile), "pswd",
                                data::formatStoredPassword(value.verifier, value.carried));
}

Result<std::string> SettingsFiles::readPicture() const {
    return memvars::loadTextVar(m_fs, pathOf(kPictureFile), "pictfile");
}

Status SettingsFiles::writePicture(const std::string& big5Path) const {
    return memvars::saveTextVar(m_fs, pathOf(kPictureFile), "pictfile", big5Path);
}

}  // namespace go::shell
