/*
 * Drives the launcher through its form without a window: scripted dialogs answer the folder picker
 * and collect the message boxes, while two small fakes hold the remembered directory and the list
 * of starts. A test calls open or goes straight to the form, fills it directly or through browse,
 * then calls confirm and compares the returned step with what the fakes recorded. The file system
 * is the real one, so tables made by a run can be opened and read afterwards. Picker answers have
 * to be queued before browse.
 */
#include "setup/launcher.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/file_names.h"
#include "platform/memvars/mem_file.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/table.h"
#include "setup/data_directory_setup.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace go::setup {
namespace {

using testing_support::big5;
using testing_support::DataDirectory;
using testing_support::TempDir;

const std::string kInstallDir = std::string(GO_SOURCE_DIR) + "/install";

// Stands in for what survives between two runs of the launcher; an empty `dir` means that nothing
// has been remembered.
class MemoryInTest final : public LauncherMemory {
public:
    std::string dataDirectory() const override { return dir; }
    void remember(const std::string& d) override { dir = d; }
    std::string dir;
};

// Notes the directory before answering with `refusal`, so a start that fails is listed in
// `started` too.
class StarterInTest final : public ProgramStarter {
public:
    Status start(const std::string& dataDir) override {
        started.push_back(dataDir);
        return refusal;
    }
    std::vector<std::string> started;
    Status refusal = Status::ok();
};

// A password as the password box holds it: nine positions.
std::string box(const std::string& typed) {
    // Counts bytes. The min keeps the unsigned subtraction from wrapping: "abc7" gets five blanks,
    // and text of nine or more bytes gets none.
    return typed + std::string(9 - std::min<size_t>(typed.size(), 9), ' ');
}

// The launcher is declared last because members are initialised in order and it is handed the
// three above it.
struct LauncherRig {
    ui::ScriptedDialogs dialogs;
    MemoryInTest memory;
    StarterInTest starter;
    Launcher launcher{FileSystem::real(), dialogs, memory, starter, kInstallDir};
};

TEST(Launcher, FirstRunMakesADirectoryRemembersItAndTheNextRunStartsInItAtOnce) {
    TempDir tmp;
    const std::string dir = tmp.file("公會資料");
    // Declared outside the block so that both launchers share it; dialogs and starter are made
    // anew for each run.
    MemoryInTest memory;
    {
        ui::ScriptedDialogs dialogs;
        StarterInTest starter;
        Launcher first(FileSystem::real(), dialogs, memory, starter, kInstallDir);
        ASSERT_EQ(first.open(), LauncherStep::ShowForm);
        EXPECT_TRUE(first.newDirectoryFieldsEnabled());
        dialogs.pickNext(dir);
        first.browse();
        first.form().password = box("abc7");
        first.form().passwordAgain = box("abc7");
        first.form().kind = "02";
        first.form().name = "高雄市藥劑生公會";
        ASSERT_EQ(first.confirm(), LauncherStep::Started);
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(starter.started, std::vector<std::string>{dir});
        EXPECT_EQ(memory.dir, dir);
    }
    // The directory is a complete one with the password, kind and name of the form.
    EXPECT_FALSE(findIgnoringCase(FileSystem::real(), dir, data::kMemberIndex).empty());
    const Result<std::string> pswd =
        memvars::loadTextVar(FileSystem::real(), dir + "/" + data::kPasswordFile, "pswd");
    ASSERT_TRUE(pswd.isOk());
    // Typed as abc7 and compared with the stored form of ABC7: letter case is folded before the
    // password is kept.
    EXPECT_EQ(*pswd, *storedPasswordFor("ABC7"));
    auto catalogue =
        xbase::Table::open(FileSystem::real(), dir + "/citem1.dbf", {xbase::Use::ReadOnly});
    ASSERT_TRUE(catalogue.isOk()) << catalogue.status().message();
    const xbase::RecordView first = (*catalogue)->view(1);
    // The first catalogue record carries the form's kind in `item_no` and the association's name
    // in `item_name`, in Big5 and trimmed here of its padding.
    EXPECT_EQ(first.raw((*catalogue)->fieldIndex("item_no")), "02");
    EXPECT_EQ(text::trim(first.raw((*catalogue)->fieldIndex("item_name"))),
              big5("高雄市藥劑生公會"));

    ui::ScriptedDialogs dialogs;
    StarterInTest starter;
    Launcher again(FileSystem::real(), dialogs, memory, starter, kInstallDir);
    EXPECT_EQ(again.open(), LauncherStep::Started);
    // Events include folder pickers as well as message boxes, so the second run asked nothing of
    // the user.
    EXPECT_TRUE(dialogs.events().empty());
    EXPECT_EQ(starter.started, std::vector<std::string>{dir});
}

TEST(Launcher, AnExistingDataDirectoryIsChosenRememberedAndStarted) {
    DataDirectory data;
    ASSERT_TRUE(data.ok()) << data.message();
    LauncherRig rig;
    ASSERT_EQ(rig.launcher.open(), LauncherStep::ShowForm);
    // With this choice the picked folder is taken as it is, and confirm succeeds though no
    // password was entered.
    rig.launcher.form().choice = LauncherChoice::ExistingDirectory;
    EXPECT_FALSE(rig.launcher.newDirectoryFieldsEnabled());
    rig.dialogs.pickNext(data.path());
    rig.launcher.browse();
    ASSERT_EQ(rig.launcher.confirm(), LauncherStep::Started);
    EXPECT_EQ(rig.starter.started, std::vector<std::string>{data.path()});
    EXPECT_EQ(rig.memory.dir, data.path());
    // Nothing was written into it.
    EXPECT_FALSE(FileSystem::real().exists(data.file("C03.CDX.tmp")));
}

TEST(Launcher, ARefusalIsAStopBoxKeepsTheFormAndStartsNothing) {
    TempDir tmp;
    // `full` gets a file and `plain` stays empty; `fresh` and `none` are named below but not
    // created here.
    for (const char* folder : {"full", "plain"})
        ASSERT_TRUE(FileSystem::real().makeDirectory(tmp.file(folder)).isOk());
    ASSERT_TRUE(testing_support::writeFile(tmp.file("full/note.txt"), "x"));
    struct Case {
        const char* what;
        LauncherChoice choice;
        std::string folder;
        std::string password;
        std::string again;
        std::string name;
        const char* message;
    };
    const std::string fresh = tmp.file("fresh");
    // The ten-character password exceeds the nine positions of the box, while the four Big5
    // characters take eight bytes and so are refused for another reason than length. The long name
    // has 23 characters, 46 bytes in Big5.
    const std::vector<Case> cases = {
        {"no folder", LauncherChoice::NewDirectory, "", box("1234"), box("1234"), "",
         "請先選擇資料夾"},
        {"blank password", LauncherChoice::NewDirectory, fresh, box(""), box(""), "",
         "請輸入新資料目錄的密碼"},
        {"passwords differ", LauncherChoice::NewDirectory, fresh, box("1234"), box("1235"), "",
         "兩次輸入的密碼不同"},
        {"too long", LauncherChoice::NewDirectory, fresh, "1234567890", "1234567890", "",
         "最多九個字元"},
        {"cannot log in", LauncherChoice::NewDirectory, fresh, big5("龘龘龘龘"), big5("龘龘龘龘"),
         "", "此密碼無法使用"},
        {"name too long", LauncherChoice::NewDirectory, fresh, box("1234"), box("1234"),
         "中華民國藥師公會全國聯合會台北市分會第一辦事處", "公會名稱"},
        {"folder holds files", LauncherChoice::NewDirectory, tmp.file("full"), box("1234"),
         box("1234"), "", "此資料夾中已有檔案"},
        {"not a data directory", LauncherChoice::ExistingDirectory, tmp.file("plain"), "", "", "",
         "此資料夾不是資料目錄"},
        {"no such folder", LauncherChoice::ExistingDirectory, tmp.file("none"), "", "", "",
         "此資料夾不是資料目錄"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case keeps messages, starts and memory of one refusal from showing up
        // in the next.
        LauncherRig rig;
        rig.launcher.form() = {c.choice, c.folder, c.password, c.again, "01", c.name};
        EXPECT_EQ(rig.launcher.confirm(), LauncherStep::ShowForm);
        const std::vector<ui::Message> shown = rig.dialogs.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find(c.message), std::string::npos) << shown[0].text;
        EXPECT_EQ(shown[0].caption, kLauncherTitle);
        EXPECT_EQ(shown[0].icon, ui::Icon::Stop);
        EXPECT_TRUE(rig.starter.started.empty());
        EXPECT_EQ(rig.memory.dir, "");
    }
    // A refused new directory leaves no table behind.
    EXPECT_FALSE(FileSystem::real().exists(fresh + "/c03.dbf"));
    EXPECT_EQ(testing_support::readFile(tmp.file("full/note.txt")), "x");
}

TEST(Launcher, ARememberedFolderThatIsGoneIsNamedAndOfferedAgain) {
    TempDir tmp;
    LauncherRig rig;
    rig.memory.dir = tmp.file("gone");
    ASSERT_EQ(rig.launcher.open(), LauncherStep::ShowForm);
    const std::vector<ui::Message> shown = rig.dialogs.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(tmp.file("gone")), std::string::npos);
    EXPECT_EQ(rig.launcher.form().choice, LauncherChoice::ExistingDirectory);
    EXPECT_EQ(rig.launcher.form().folder, tmp.file("gone"));
    EXPECT_TRUE(rig.starter.started.empty());
}

TEST(Launcher, APickerCancelledKeepsTheFolderAndAFailedStartIsReported) {
    DataDirectory data;
    ASSERT_TRUE(data.ok()) << data.message();
    LauncherRig rig;
    rig.launcher.form().choice = LauncherChoice::ExistingDirectory;
    rig.launcher.form().folder = data.path();
    // browse then gets no folder from the picker, and the form must keep the one it had.
    rig.dialogs.cancelNextPick();
    rig.launcher.browse();
    EXPECT_EQ(rig.launcher.form().folder, data.path());
    ASSERT_EQ(rig.dialogs.events().size(), 1u);
    EXPECT_EQ(rig.dialogs.events()[0].request.directory, data.path());

    // From here the launcher gets as far as the start and fails there; the box has to show its own
    // sentence together with the text of the status.
    rig.starter.refusal = ioError("cannot start guildoffice");
    EXPECT_EQ(rig.launcher.confirm(), LauncherStep::ShowForm);
    const std::vector<ui::Message> shown = rig.dialogs.messages();
    // The cancelled picker is an event but not a message, so only the failed start counts.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("系統程式無法啟動"), std::string::npos);
    EXPECT_NE(shown[0].text.find("cannot start guildoffice"), std::string::npos);
}

}  // namespace
}  // namespace go::setup
