#pragma once
// The launcher behind the desktop entry: it starts the program in the user's data directory. On
// the first run (or when the remembered folder is no longer a data directory) it shows its form:
// make a new data directory with its password, or choose an existing one. The choice is
// remembered in the user's settings and the program is started in it. The program itself still
// takes its data directory as its working directory.
//
// Qt-free: the settings store and the way the program is started are interfaces, so tests run
// the launcher without a window and without starting anything.

#include <string>

#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/ui/dialogs.h"

namespace go::setup {

// The user's settings, where the launcher keeps the data directory between runs.
class LauncherMemory {
public:
    virtual ~LauncherMemory() = default;
    // The remembered data directory, "" when none.
    virtual std::string dataDirectory() const = 0;
    virtual void remember(const std::string& dataDir) = 0;
};

// Starts the program with `dataDir` as its working directory and does not wait for it.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual Status start(const std::string& dataDir) = 0;
};

enum class LauncherChoice { NewDirectory, ExistingDirectory };

enum class LauncherStep {
    ShowForm,  // the form is to be shown (or stays shown after a refusal)
    Started,   // the program was started; the launcher ends
    Ended,     // the user left the form; nothing was started
};

// The form's fields. The folder and the name are UTF-8; the passwords are as the password box
// holds them (its positions, blanks included).
struct LauncherForm {
    LauncherChoice choice = LauncherChoice::NewDirectory;
    std::string folder;
    std::string password;
    std::string passwordAgain;
    std::string kind;  // the association kind of a new directory ("01" to "04")
    std::string name;  // its first association's name; blank for the kind's usual name
};

class Launcher {
public:
    Launcher(FileSystem& fs, ui::Dialogs& dialogs, LauncherMemory& memory, ProgramStarter& starter,
             std::string installDir);

    // At start: a remembered folder that still is a data directory starts the program at once;
    // otherwise the form is shown, and a remembered folder that is gone is named in a message.
    LauncherStep open();

    LauncherForm& form() { return m_form; }
    const LauncherForm& form() const { return m_form; }
    // The password fields, the kind and the name are for a new directory only.
    bool newDirectoryFieldsEnabled() const { return m_form.choice == LauncherChoice::NewDirectory; }

    // Chooses the folder with the folder picker; a cancelled picker keeps the field.
    void browse();
    // 確定: makes the new data directory or checks the existing one, remembers it and starts the
    // program in it. A refusal is a message and keeps the form (ShowForm).
    LauncherStep confirm();
    // 取消: leaves without starting anything.
    LauncherStep cancel() { return LauncherStep::Ended; }

private:
    LauncherStep refuse(const std::string& text);
    LauncherStep makeNewDirectory();
    LauncherStep startIn(const std::string& dataDir);
    bool isDataDirectory(const std::string& dir);

    FileSystem& m_fs;
    ui::Dialogs& m_dialogs;
    LauncherMemory& m_memory;
    ProgramStarter& m_starter;
    std::string m_installDir;
    LauncherForm m_form;
};

// The launcher's caption: its boxes and its form.
inline constexpr const char* kLauncherTitle = "藥師公會系統 資料目錄";

}  // namespace go::setup
