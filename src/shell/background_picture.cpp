/*
 * Turns the stored picture setting into a path to show, and a chosen path into bytes to store.
 * current reads the setting, converts it with pathFromStored and falls back to the default unless
 * an ordinary file is there; choose and reset both end in save, which converts with storedFromPath
 * before it writes. No path is kept between calls, so current follows the settings file.
 */
#include "shell/background_picture.h"

#include <algorithm>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::shell {

std::string BackgroundPicture::defaultPath() const {
    return m_settings.pathOf(kDefaultPicture);
}

std::string BackgroundPicture::pathFromStored(const std::string& big5) const {
    // Decoding first means a backslash found now is a real one, never half of a character.
    std::string path = text::decodeToUtf8(text::trimmedRight(big5));
#ifndef _WIN32
    // Here a backslash is no separator: a stored PICS\A.BMP has to become PICS/A.BMP to be found.
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    // Empty stays empty, which current takes as no saved picture.
    if (path.empty()) return {};
    return isAbsolutePath(path) ? path : joinPath(m_settings.dataDir(), path);
}

Result<std::string> BackgroundPicture::storedFromPath(const std::string& path) {
    bool lossless = true;
    std::string big5 = text::encodeFromUtf8(path, &lossless);
    // The bytes must also decode to the same path; otherwise the next start would look for a
    // differently spelled file.
    if (!lossless || text::decodeToUtf8(big5) != path) {
        return invalid(path + ": the path has characters that Big5 cannot hold");
    }
    return big5;
}

std::string BackgroundPicture::current() const {
    Result<std::string> stored = m_settings.readPicture();
    if (stored) {
        const std::string path = pathFromStored(*stored);
        FileSystem& fs = m_settings.fileSystem();
        if (!path.empty() && fs.exists(path) && !fs.isDirectory(path)) return path;
    }
    return defaultPath();
}

Result<std::string> BackgroundPicture::save(ui::Dialogs& dialogs, const std::string& path) const {
    Result<std::string> big5 = storedFromPath(path);
    if (!big5) {
        dialogs.inform(
            "圖檔的路徑含有無法儲存的字元，請將圖檔改放在其他資料夾或改名後再選：\n" + path, "注意",
            ui::Icon::Exclamation);
        // The user has already seen the reason, so the caller gets Cancelled and has nothing more
        // to show.
        return cancelled();
    }
    const Status written = m_settings.writePicture(*big5);
    if (!written) {
        dialogs.inform("pictfile.mem 無法寫入，圖案未變更。\n" + written.message(), "錯誤",
                       ui::Icon::Stop);
        return cancelled();
    }
    return path;
}

Result<std::string> BackgroundPicture::choose(ui::Dialogs& dialogs) const {
    Result<std::string> picked =
        dialogs.openFile({"圖檔名稱", {{"圖檔", {"jpg", "bmp"}}}, m_settings.dataDir(), ""});
    if (!picked) return picked.status();
    return save(dialogs, *picked);
}

Result<std::string> BackgroundPicture::reset(ui::Dialogs& dialogs) const {
    // The bare file name is stored, not the full path, so save's result is relative and
    // defaultPath supplies the one to show.
    Result<std::string> saved = save(dialogs, kDefaultPicture);
    if (!saved) return saved.status();
    return defaultPath();
}

}  // namespace go::shell
