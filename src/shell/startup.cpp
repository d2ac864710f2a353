/*
 * Decides whether a run may go on to the login. checkStartup returns at the first refusal, and its
 * order matters: nothing is rolled back or installed until the lock on the data directory is
 * taken. The user characters come last, so they are read only on the path that ends in ShowLogin.
 */
#include "shell/startup.h"

#include "data/user_characters_file.h"
#include "shell/settings_files.h"
#include "utilities/restore_journal.h"

namespace go::shell {

StartupOutcome checkStartup(FileSystem& fs, const std::string& dataDir, RunningCopyLock& lock,
                            ui::Dialogs& dialogs) {
    // A restore cut short may have set the member index aside; its journal says so.
    const bool interrupted = fs.exists(utilities::journalPath(dataDir));
    // Without a journal a missing index ends the run before the lock is tried; with one, the
    // answer waits for the second look after the recovery.
    if (!interrupted && findIgnoringCase(fs, dataDir, kMemberIndex).empty())
        return StartupOutcome::EndSilently;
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
    // Read ahead of the recovery because the message afterwards depends on it: "upgrade" picks the
    // upgrade wording, any other value the restore wording.
    const std::string journalled = utilities::journalWork(fs, dataDir);
    const Result<bool> recovered = utilities::recoverInterruptedRestore(fs, dataDir);
    if (!recovered) {
        dialogs.inform(
            "上次中斷的資料回存作業無法復原，請洽系統管理人員：" + recovered.status().message(),
            "錯誤", ui::Icon::Stop);
        return StartupOutcome::EndRefused;
    }
    if (*recovered && journalled == "upgrade")
        dialogs.inform("上次的資料庫更新未完成，資料檔已恢復為更新前的狀態。", "更新",
                       ui::Icon::Information);
    else if (*recovered)
        dialogs.inform("上次的資料回存作業未完成，資料已恢復為回存前的狀態。", "資料回存作業",
                       ui::Icon::Information);
    // Needed for the interrupted case, which skipped the first look.
    if (findIgnoringCase(fs, dataDir, kMemberIndex).empty()) return StartupOutcome::EndSilently;
    installUserCharacters(fs, dataDir, dialogs);
    return StartupOutcome::ShowLogin;
}

void installUserCharacters(FileSystem& fs, const std::string& dataDir, ui::Dialogs& dialogs) {
    Result<data::UserCharactersFile> file = data::readUserCharacters(fs, dataDir);
    if (!file) {
        dialogs.inform(
            std::string("造字對照檔無法讀取，造字將無法輸入與顯示：") + file.status().message(),
            "注意", ui::Icon::Exclamation);
        return;
    }
    // Rejected lines are only reported; the rest of the table is still installed below. An
    // unreadable file installs nothing, yet the login follows in both cases.
    if (!file->faults.empty()) {
        std::string text = "造字對照檔中下列各行未採用：";
        for (const std::string& f : file->faults) text += "\n" + f;
        dialogs.inform(text, "注意", ui::Icon::Exclamation);
    }
    text::installUserCharacters(std::move(file->table));
}

}  // namespace go::shell
