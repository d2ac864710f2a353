/*
 * Chooses between starting the program at once and showing the form. open() tries the remembered
 * folder; if that fails, the user edits m_form, partly through browse(), and confirm() checks it
 * or makes a new directory from it. Both ways end in startIn, which remembers the folder and
 * starts the program. Refusals go through refuse(), which shows a message and returns ShowForm
 * with the fields untouched.
 */
#include "setup/launcher.h"

#include "data/file_names.h"
#include "data/roc_date.h"
#include "platform/text/big5_text.h"
#include "setup/data_directory_setup.h"

namespace go::setup {

Launcher::Launcher(FileSystem& fs, ui::Dialogs& dialogs, LauncherMemory& memory,
                   ProgramStarter& starter, std::string installDir)
    : m_fs(fs),
      m_dialogs(dialogs),
      m_memory(memory),
      m_starter(starter),
      m_installDir(std::move(installDir)) {
    // Gives the form a valid kind from the beginning, so a new directory can be made without
    // choosing one.
    m_form.kind = kFirstAssociationKind;
}

bool Launcher::isDataDirectory(const std::string& dir) {
    // The member index marks a data directory. Its name is looked up in any letter case, so
    // "c03.cdx" counts as well as "C03.CDX".
    return m_fs.isDirectory(dir) && !findIgnoringCase(m_fs, dir, kMemberIndex).empty();
}

LauncherStep Launcher::open() {
    const std::string remembered = m_memory.dataDirectory();
    if (remembered.empty()) return LauncherStep::ShowForm;
    if (isDataDirectory(remembered)) return startIn(remembered);
    // The form starts out on NewDirectory, so it is switched here; the lost folder is filled in so
    // that the user can see it or correct it.
    m_form.choice = LauncherChoice::ExistingDirectory;
    m_form.folder = remembered;
    m_dialogs.inform("上次使用的資料目錄\n" + remembered +
                         "\n已不存在或不再是資料目錄（找不到 C03.CDX）。\n"
                         "請選擇現有的資料目錄，或建立新的資料目錄。",
                     kLauncherTitle, ui::Icon::Exclamation);
    return LauncherStep::ShowForm;
}

void Launcher::browse() {
    const bool making = m_form.choice == LauncherChoice::NewDirectory;
    ui::FileRequest request;
    request.prompt = making ? "新資料目錄的資料夾（新的或空的資料夾）" : "現有的資料目錄";
    request.directory = m_form.folder;
    Result<std::string> picked = m_dialogs.pickFolder(request);
    if (picked) m_form.folder = *picked;
}

LauncherStep Launcher::refuse(const std::string& text) {
    m_dialogs.inform(text, kLauncherTitle, ui::Icon::Stop);
    return LauncherStep::ShowForm;
}

LauncherStep Launcher::confirm() {
    if (m_form.folder.empty()) return refuse("請先選擇資料夾。");
    if (m_form.choice == LauncherChoice::NewDirectory) return makeNewDirectory();
    if (!isDataDirectory(m_form.folder)) {
        return refuse("此資料夾不是資料目錄（找不到 C03.CDX）：\n" + m_form.folder);
    }
    return startIn(m_form.folder);
}

// The password and the name are checked before setupDataDirectory is called, so a refusal over
// them leaves the disk untouched.
LauncherStep Launcher::makeNewDirectory() {
    switch (passwordProblem(m_form.password)) {
        case PasswordProblem::Blank:
            return refuse("請輸入新資料目錄的密碼。");
        case PasswordProblem::TooLong:
            return refuse("密碼最多九個字元。");
        case PasswordProblem::CannotLogIn:
            return refuse(
                "此密碼無法使用：密碼中的中文或全形字使密碼檢查碼超過四位數，存了也無法登入。\n"
                "請改用英文字母、數字或半形符號。");
        case PasswordProblem::None:
            break;
    }
    // Compared trimmed because the password box hands over its blanks too; a difference in padding
    // alone is no mismatch.
    if (text::trimmed(m_form.password) != text::trimmed(m_form.passwordAgain)) {
        return refuse("兩次輸入的密碼不同，請重新輸入。");
    }

    SetupOptions options;
    options.dir = m_form.folder;
    options.installDir = m_installDir;
    options.password = m_form.password;
    options.kind = m_form.kind;
    options.associationName = m_form.name;
    options.today = data::Clock::system().today();
    // The limit counts bytes, not characters: a Chinese character takes two in Big5, so 20 of them
    // fill the 40.
    if (!associationNameBig5(options)) {
        return refuse("公會名稱須為 Big5 字元，最多 40 位元組（中文字 20 個）。");
    }
    const Result<SetupResult> made = setupDataDirectory(m_fs, options);
    if (!made) {
        // A folder in use has its own message because the user can cure it by picking another;
        // other failures show the status text.
        if (made.status().code() == StatusCode::Exists) {
            return refuse("此資料夾中已有檔案：新的資料目錄只能建在新的或空的資料夾。\n" +
                          m_form.folder);
        }
        return refuse("資料目錄無法建立：" + made.status().message());
    }
    return startIn(m_form.folder);
}

LauncherStep Launcher::startIn(const std::string& dataDir) {
    // Remembered before the start, so that after a failed start the next run goes straight to this
    // folder again. For a new directory this is reached only once setup has succeeded.
    m_memory.remember(dataDir);
    const Status started = m_starter.start(dataDir);
    if (!started) return refuse("系統程式無法啟動：" + started.message());
    return LauncherStep::Started;
}

}  // namespace go::setup
