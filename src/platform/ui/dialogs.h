#pragma once
// The user-interaction service that controllers talk through: message boxes, the bell and the
// file, save and folder pickers. Controllers never show a window themselves; the Qt program passes
// QtDialogs, tests pass ScriptedDialogs and read back what the user would have seen.
//
// All texts here (messages, captions, prompts, paths) are UTF-8. A controller that puts stored Big5
// bytes into a message decodes them first (go::text::decodeToUtf8).

#include <string>
#include <vector>

#include "platform/base/status.h"

namespace go::ui {

class EditableRows;

// The program's title: the main window's caption, and the caption of a box that gives none.
inline constexpr const char* kProgramTitle = "藥師公會會員資料管理系統";

enum class Icon { None, Stop, Question, Exclamation, Information };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// The button the user pressed. Closing a box without a button counts as its Cancel, No or Ok,
// whichever it has (in that order of preference).
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
    std::string text;
    std::string caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button that Enter presses; when it is not one of `buttons`, the first button is.
    Answer defaultButton = Answer::Ok;
    // A question that offers to back the data up first (a maintenance entry asks it before it
    // changes tables); guildoffice-maint answers it from its own option.
    bool offersBackup = false;

    bool operator==(const Message&) const = default;
};

// The answers a box with `buttons` can give, in the order the buttons stand.
std::vector<Answer> answersOf(Buttons buttons);
// The default button of m, made valid: m.defaultButton if m has it, otherwise the first button.
Answer effectiveDefault(const Message& m);

// One entry of a picker's type filter: "圖檔" with {"jpg", "bmp"}.
struct FileType {
    std::string description;
    std::vector<std::string> extensions;  // without the dot, lower case

    bool operator==(const FileType&) const = default;
};

struct FileRequest {
    std::string prompt;           // shown as the picker's caption
    std::vector<FileType> types;  // empty: every file
    std::string directory;        // where the picker starts; empty: the working directory
    std::string suggestedName;    // save picker only

    bool operator==(const FileRequest&) const = default;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows a modal box and returns the button pressed.
    virtual Answer message(const Message& m) = 0;
    // Sounds the system bell once.
    virtual void bell() = 0;
    // Pickers return the chosen path, or Cancelled when the user cancelled.
    virtual Result<std::string> openFile(const FileRequest& request) = 0;
    virtual Result<std::string> saveFile(const FileRequest& request) = 0;
    virtual Result<std::string> pickFolder(const FileRequest& request) = 0;
    // Asks for a password that is not shown (the mail sign-on); Cancelled when the user cancels.
    // A service without such a prompt cancels.
    virtual Result<std::string> askPassword(const std::string& prompt) {
        (void)prompt;
        return cancelled();
    }
    // Shows `rows` in an editable grid titled `caption` and returns when the user has closed it
    // (the grid asks rows.leaveRow() before it closes). A service without grids closes it at once.
    virtual void review(const std::string& caption, EditableRows& rows) {
        (void)caption;
        (void)rows;
    }

    // Shorthands for the common boxes.
    void inform(std::string text, std::string caption, Icon icon) {
        message({std::move(text), std::move(caption), icon, Buttons::Ok, Answer::Ok});
    }
    // Yes/No box; true for Yes.
    bool askYesNo(std::string text, std::string caption, Icon icon,
                  Answer defaultButton = Answer::Yes) {
        return message({std::move(text), std::move(caption), icon, Buttons::YesNo,
                        defaultButton}) == Answer::Yes;
    }
};

// The message that refuses a typed character without a Big5 code, naming it (UTF-8).
std::string characterRefusal(char32_t c);
// The bell and that message, as an entry field refuses such a character.
void refuseCharacter(Dialogs& dialogs, char32_t c);

}  // namespace go::ui
