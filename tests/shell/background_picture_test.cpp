/*
 * Runs BackgroundPicture against a throw-away data directory with scripted dialogs in place of a
 * user. A picked path comes from the dialogs, is stored through SettingsFiles as Big5 bytes in
 * pictfile.mem, and is read back by current() as a UTF-8 path. The tests follow that round trip,
 * the fallback to the default picture, and the two ways a choice can end with nothing stored.
 */
#include "shell/background_picture.h"

#include <gtest/gtest.h>

#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/data_directory.h"

namespace go::shell {
namespace {

using testing_support::BareDataDirectory;

TEST(BackgroundPicture, DefaultWithoutSettingsFile) {
    BareDataDirectory dir;
    SettingsFiles settings(FileSystem::real(), dir.path());
    EXPECT_EQ(BackgroundPicture(settings).current(), dir.file("圖檔1.jpg"));
}

TEST(BackgroundPicture, ChoiceSurvivesARestartAndResetRestoresTheDefault) {
    BareDataDirectory dir;
    dir.touch("許功蓋.jpg");  // trail bytes 0x5C in Big5
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    dialogs.pickNext(dir.file("許功蓋.jpg"));
    Result<std::string> shown = BackgroundPicture(settings).choose(dialogs);
    // An assertion rather than an expectation, because the next line dereferences the result.
    ASSERT_TRUE(shown.isOk());
    EXPECT_EQ(*shown, dir.file("許功蓋.jpg"));
    // The pick is the first dialog event, so its request shows what the user was asked for and
    // which extensions were offered.
    const ui::FileRequest& request = dialogs.events()[0].request;
    EXPECT_EQ(request.prompt, "圖檔名稱");
    ASSERT_EQ(request.types.size(), 1u);
    EXPECT_EQ(request.types[0].extensions, (std::vector<std::string>{"jpg", "bmp"}));

    // A new program run reads the file afresh.
    SettingsFiles again(FileSystem::real(), dir.path());
    EXPECT_EQ(BackgroundPicture(again).current(), dir.file("許功蓋.jpg"));
    // The file holds Big5 bytes while the rest of the program works in UTF-8, so the expected path
    // is encoded before comparing.
    EXPECT_EQ(*again.readPicture(), text::encodeFromUtf8(dir.file("許功蓋.jpg")));

    ASSERT_TRUE(BackgroundPicture(again).reset(dialogs).isOk());
    // Reset stores the bare file name, not a full path; current() puts the data directory in front
    // of it.
    EXPECT_EQ(*SettingsFiles(FileSystem::real(), dir.path()).readPicture(),
              text::encodeFromUtf8("圖檔1.jpg"));
    // The reset went through the other settings object, so an earlier choice kept in memory by
    // this one would show up here.
    EXPECT_EQ(BackgroundPicture(settings).current(), dir.file("圖檔1.jpg"));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(BackgroundPicture, CancelChangesNothing) {
    BareDataDirectory dir;
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    dialogs.cancelNextPick();
    EXPECT_EQ(BackgroundPicture(settings).choose(dialogs).status().code(), StatusCode::Cancelled);
    // The directory starts without this file, so its absence shows that cancelling wrote nothing.
    EXPECT_FALSE(FileSystem::real().exists(dir.file("pictfile.mem")));
}

TEST(BackgroundPicture, PathThatBig5CannotHoldIsRefused) {
    BareDataDirectory dir;
    // The emoji has no code in Big5, so the path can exist on disk and still not be storable.
    dir.touch("café😀.jpg");
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    dialogs.pickNext(dir.file("café😀.jpg"));
    EXPECT_FALSE(BackgroundPicture(settings).choose(dialogs).isOk());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_FALSE(FileSystem::real().exists(dir.file("pictfile.mem")));
}

TEST(BackgroundPicture, SavedPictureThatIsGoneFallsBackToTheDefault) {
    BareDataDirectory dir;
    SettingsFiles settings(FileSystem::real(), dir.path());
    // gone.jpg is stored but not created, and writePicture takes bytes that are already encoded.
    ASSERT_TRUE(settings.writePicture(text::encodeFromUtf8(dir.file("gone.jpg"))).isOk());
    EXPECT_EQ(BackgroundPicture(settings).current(), dir.file("圖檔1.jpg"));
}

TEST(BackgroundPicture, StoredBackslashesAreSplitOnWholeCharacters) {
    BareDataDirectory dir;
    SettingsFiles settings(FileSystem::real(), dir.path());
    // "pics\許.jpg": the trail byte of 許 is 0x5C, and only the real separator may turn into "/".
    const std::string stored = "pics\\" + text::encodeFromUtf8("許") + ".jpg";
    // Replacing every 0x5C byte would cut 許 in half. The stored path is also relative, so the data
    // directory goes in front of it.
    EXPECT_EQ(BackgroundPicture(settings).pathFromStored(stored), dir.path() + "/pics/許.jpg");
}

}  // namespace
}  // namespace go::shell
