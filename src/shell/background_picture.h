#pragma once
// The main window's background picture: the one pictfile.mem names, or the default 圖檔1.jpg
// (also when the saved picture no longer exists); choosing a new one and resetting to the default.
//
// pictfile.mem holds the path as Big5 bytes. Conversion to and from the file system's names works
// on whole characters (a Big5 trail byte can be 0x5C, the backslash); a path that Big5 cannot
// write is refused with a message instead of being stored wrong.

#include <string>

#include "platform/ui/dialogs.h"
#include "shell/settings_files.h"

namespace go::shell {

class BackgroundPicture {
public:
    explicit BackgroundPicture(const SettingsFiles& settings) : m_settings(settings) {}

    // The file to show: a file-system path.
    std::string current() const;
    std::string defaultPath() const;

    // "選擇新底色圖案": the picker (prompt "圖檔名稱", jpg and bmp). Returns the picture to show
    // now, or Cancelled when the user cancelled or the choice was refused (with a message).
    Result<std::string> choose(ui::Dialogs& dialogs) const;
    // "設回預設值": saves the default and returns it.
    Result<std::string> reset(ui::Dialogs& dialogs) const;

    // Stored Big5 bytes to a file-system path (relative paths are in the data directory).
    std::string pathFromStored(const std::string& big5) const;
    // A file-system path to the bytes to store; Invalid when Big5 cannot write it exactly.
    static Result<std::string> storedFromPath(const std::string& path);

private:
    Result<std::string> save(ui::Dialogs& dialogs, const std::string& path) const;

    const SettingsFiles& m_settings;
};

}  // namespace go::shell
