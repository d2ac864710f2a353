#include "shell/startup.h"

#include "shell/settings_files.h"

namespace go::shell {

StartupOutcome checkStartup(FileSystem& fs, const std::string& dataDir, RunningCopyLock& lock,
                            ui::Dialogs& dialogs) {
    if (findIgnoringCase(fs, dataDir, kMemberIndex).empty()) return StartupOutcome::EndSilently;
    const Status locked = lock.acquire();
    if (!locked) {
        if (locked.code() == StatusCode::Locked) {
            dialogs.inform("本系統已在此資料目錄執行中，不可同時開啟第二個。", "錯誤",
                           ui::Icon::Stop);
        } else {
            dialogs.inform("資料目錄無法使用：" + locked.message(), "錯誤", ui::Icon::Stop);
        }
        return StartupOutcome::EndRefused;
    }
    return StartupOutcome::ShowLogin;
}

}  // namespace go::shell
