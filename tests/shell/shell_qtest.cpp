/*
 * Runs the shell's real Qt windows and dialogs, while message boxes, bells and file picks go to a
 * ScriptedDialogs that records them and gives the answers queued beforehand. Each test works on
 * its own BareDataDirectory, and SettingsFiles objects on that folder carry state from one window
 * to the next. The login and password dialogs block in their own event loop, so their input is
 * posted with a zero timer before they open. In the same way an answer or a pick has to be queued
 * before the action that asks for it.
 */
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "platform/ui/password_box.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/lock_file.h"
#include "shell/login_dialog_view.h"
#include "shell/main_window_view.h"
#include "shell/password_dialog_view.h"
#include "shell/shell_run_view.h"
#include "tests/support/data_directory.h"

using namespace go;
using namespace go::shell;
using testing_support::BareDataDirectory;
using Kind = ui::ScriptedDialogs::Kind;

namespace {

// Satisfies registerShellCommands in tests that are not about tables: packing and retagging
// succeed without doing anything, and no foreign tags are reported.
class NoTables final : public TableMaintenance {
public:
    Status packAndReindex(const std::string&) override { return Status::ok(); }
    std::vector<std::string> foreignTags(const std::string&) override { return {}; }
    Status retag(const std::string&, const std::vector<std::string>&) override {
        return Status::ok();
    }
};

// Grants the lock without creating a file, so that the start-up tests depend on the folder's
// content alone.
class FreeLock final : public RunningCopyLock {
public:
    Status acquire() override { return Status::ok(); }
};

// The source is the same picture whatever the name, so tests tell two copies apart by path, not by
// content. copy_file throws when the target already exists.
void copyPicture(const BareDataDirectory& dir, const std::string& name) {
    std::filesystem::copy_file(std::string(GO_SOURCE_DIR) + "/install/圖檔1.jpg", dir.file(name));
}

// Types into the login screen once it runs, then presses `button`.
LoginOutcome loginWith(LoginController& controller, const QString& typed, bool cancel = false) {
    LoginDialog dialog(controller);
    // Posted before exec(), which returns only once the dialog has closed; the timer fires in the
    // dialog's own loop. The captures by reference hold because this function is still waiting in
    // exec() at that time.
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.passwordBox(), typed);
        (cancel ? dialog.cancelButton() : dialog.okButton())->click();
    });
    dialog.exec();
    return dialog.outcome();
}

const ui::Message kExitQuestion{"您確定要離開本系統嗎?", "請注意", ui::Icon::Exclamation,
                                ui::Buttons::YesNo, ui::Answer::Yes};

}  // namespace

// Qt Test runs the private slots as test functions, so a new test must be declared here to run at
// all. Each one builds its own folder and objects and needs nothing from the ones before it.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void withoutMemberIndexNoWindowIsShown();
    void blankPasswordAndCancelEndSilently();
    void wrongPasswordRingsTwiceAndEnds();
    void lowerCasePasswordPassesAgainstUpperCaseVerifier();
    void startUpShowsTheMainWindowMaximised();
    void exitAsksTheSameFromMenuAndCloseBox();
    void menuBarIsBuiltFromTheTable();
    void entryWithoutScreenSaysSo();
    void pictureChoiceSurvivesARestartAndResetRestoresTheDefault();
    void passwordChangeRunsThroughItsDialog();
    void secondRunningCopyIsRefused();
};

void ShellTest::withoutMemberIndexNoWindowIsShown() {
    BareDataDirectory dir;
    // The password file is there but C03.CDX is not, so the early end can only come from the
    // missing index.
    dir.writePassword("ABC");
    ui::ScriptedDialogs dialogs;
    FreeLock lock;
    forms::ScreenRegistry registry;
    SettingsFiles settings(FileSystem::real(), dir.path());
    bool loginShown = false;
    std::unique_ptr<MainWindow> window;
    const ShellStage stage = startShell(
        {FileSystem::real(), dir.path(), dialogs, lock, registry}, settings,
        [&](LoginController&) {
            loginShown = true;
            return LoginOutcome::Passed;
        },
        &window);
    QCOMPARE(stage, ShellStage::EndedAtStartup);
    QVERIFY(!loginShown);
    QVERIFY(window == nullptr);
    QVERIFY(dialogs.events().empty());
    // Catches a window that was shown without being handed over through `window`.
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!w->isVisible());
}

// Nothing typed, only spaces, and Cancel have the same outcome, and none of them rings or shows a
// message.
void ShellTest::blankPasswordAndCancelEndSilently() {
    BareDataDirectory dir;
    dir.writePassword("ABC");
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    LoginController controller(settings, dialogs);
    QCOMPARE(loginWith(controller, QString()), LoginOutcome::EndSilently);
    QCOMPARE(loginWith(controller, QStringLiteral("   ")), LoginOutcome::EndSilently);
    // "abc" would pass against the stored "ABC", so this shows that Cancel counts even after a
    // correct password.
    QCOMPARE(loginWith(controller, QStringLiteral("abc"), true), LoginOutcome::EndSilently);
    QVERIFY(dialogs.events().empty());
}

void ShellTest::wrongPasswordRingsTwiceAndEnds() {
    BareDataDirectory dir;
    dir.writePassword("ABC");
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    LoginController controller(settings, dialogs);
    // "abd" differs from "ABC" in its last letter, so it stays wrong after conversion to upper
    // case.
    QCOMPARE(loginWith(controller, QStringLiteral("abd")), LoginOutcome::EndRefused);
    // kinds() gives all events in order, so both bells must come before the message. messages()
    // leaves the bells out, which is why the message is at index 0 there.
    QCOMPARE(dialogs.kinds(), (std::vector<Kind>{Kind::Bell, Kind::Bell, Kind::Message}));
    QVERIFY(dialogs.messages()[0] == (ui::Message{"＊ ＊ 密碼錯誤！ ＊ ＊", "錯誤", ui::Icon::Stop,
                                                  ui::Buttons::Ok, ui::Answer::Ok}));
}

// The stored verifier is made from "ABC12" and the typed text is "abc12", so the login passes only
// if the letters are raised to upper case on the way.
void ShellTest::lowerCasePasswordPassesAgainstUpperCaseVerifier() {
    BareDataDirectory dir;
    dir.writePassword("ABC12");
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    LoginController controller(settings, dialogs);
    QCOMPARE(loginWith(controller, QStringLiteral("abc12")), LoginOutcome::Passed);
    QVERIFY(dialogs.events().empty());
}

void ShellTest::startUpShowsTheMainWindowMaximised() {
    BareDataDirectory dir;
    dir.writePassword("ABC");
    // One byte is enough: this start-up needs the index file to be present, not to be readable as
    // an index.
    dir.touch("C03.CDX");
    copyPicture(dir, "圖檔1.jpg");
    ui::ScriptedDialogs dialogs;
    FreeLock lock;
    forms::ScreenRegistry registry;
    SettingsFiles settings(FileSystem::real(), dir.path());
    std::unique_ptr<MainWindow> window;
    // The login step is a callback, so the test can drive a real LoginDialog in the middle of
    // startShell. `window` is filled when the main window is reached and stays null when start-up
    // ends earlier.
    const ShellStage stage = startShell(
        {FileSystem::real(), dir.path(), dialogs, lock, registry}, settings,
        [](LoginController& c) { return loginWith(c, QStringLiteral("abc")); }, &window);
    QCOMPARE(stage, ShellStage::MainWindowShown);
    QVERIFY(window->isVisible());
    // The window state is a set of flags, so only the maximised bit is tested and others may be
    // set beside it.
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QCOMPARE(window->windowTitle(), QStringLiteral("藥師公會會員資料管理系統"));
    QCOMPARE(window->backgroundFile(), QString::fromStdString(dir.file("圖檔1.jpg")));
}

void ShellTest::exitAsksTheSameFromMenuAndCloseBox() {
    BareDataDirectory dir;
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    forms::ScreenRegistry registry;
    MainWindow window(dialogs, settings, registry);
    window.show();
    dialogs.answerNext(ui::Answer::No);
    window.actionFor("exit")->trigger();
    QVERIFY(window.isVisible());
    dialogs.answerNext(ui::Answer::No);
    // close() returns false when the window refuses its close event, which is what answering No
    // must lead to.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    // Two refusals, two messages: each way out asks exactly once.
    QCOMPARE(dialogs.messages().size(), size_t(2));
    QVERIFY(dialogs.messages()[0] == kExitQuestion);
    QVERIFY(dialogs.messages()[1] == kExitQuestion);
    dialogs.answerNext(ui::Answer::Yes);
    window.actionFor("exit")->trigger();
    QVERIFY(!window.isVisible());
    QVERIFY(window.exitConfirmed());
    // Three messages, not four: once the menu entry has been confirmed, the window closes without
    // asking a second time.
    QCOMPARE(dialogs.messages().size(), size_t(3));
}

void ShellTest::menuBarIsBuiltFromTheTable() {
    BareDataDirectory dir;
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    forms::ScreenRegistry registry;
    MainWindow window(dialogs, settings, registry);
    QStringList pads;
    for (QAction* a : window.menuBar()->actions()) pads << a->text();
    QCOMPARE(pads,
             (QStringList{"檔案(&F)", "編輯(&E)", "會員資料維護作業(&U)", "收支帳維護作業(&M)",
                          "收發文作業(&D)", "系統維護(&S)", "結束(&Q)"}));
    // Seven pads but five popups, so an index into popups() is not in general the position of a
    // pad in the menu bar.
    QCOMPARE(window.popups().size(), 5);
    QCOMPARE(window.popups()[0]->actions().size(), 9);  // five entries, four separators
    QVERIFY(window.popups()[0]->actions()[1]->isSeparator());
    QCOMPARE(window.popups()[1]->actions().size(), 3);
    // Separators count as actions, so adding one to a popup shifts these indexes. menu() is null
    // for an action that opens no submenu, hence the check before it is used.
    QMenu* picture = window.popups()[4]->actions()[4]->menu();
    QVERIFY(picture != nullptr);
    QCOMPARE(picture->actions()[1]->text(), QStringLiteral("設回預設值"));
}

void ShellTest::entryWithoutScreenSaysSo() {
    BareDataDirectory dir;
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    forms::ScreenRegistry registry;
    bool ran = false;
    // Only "bsep" gets a screen. Its action must run the function registered here, while
    // "income_m", which has none, must answer with a message that carries the entry's own title.
    registry.add("bsep", [&](forms::ScreenContext&) { ran = true; });
    MainWindow window(dialogs, settings, registry);
    window.actionFor("bsep")->trigger();
    QVERIFY(ran);
    QVERIFY(dialogs.messages().empty());
    window.actionFor("income_m")->trigger();
    QCOMPARE(dialogs.messages().size(), size_t(1));
    QCOMPARE(dialogs.messages()[0].text, std::string("「收入帳維護作業」的作業畫面尚未提供。"));
    QCOMPARE(dialogs.messages()[0].icon, ui::Icon::Information);
}

void ShellTest::pictureChoiceSurvivesARestartAndResetRestoresTheDefault() {
    BareDataDirectory dir;
    copyPicture(dir, "圖檔1.jpg");
    copyPicture(dir, "藥局.jpg");
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    NoTables tables;
    forms::ScreenRegistry registry;
    // Without this the registry would be empty and the two picture entries used below would have
    // no command behind them.
    registerShellCommands(registry, tables, settings);
    const QString chosen = QString::fromStdString(dir.file("藥局.jpg"));
    const QString fallback = QString::fromStdString(dir.file("圖檔1.jpg"));
    {
        MainWindow window(dialogs, settings, registry);
        QCOMPARE(window.backgroundFile(), fallback);
        dialogs.pickNext(chosen.toStdString());
        window.actionFor("pict_choose")->trigger();
        QCOMPARE(window.backgroundFile(), chosen);
    }
    {
        // A new SettingsFiles on the same folder stands for a restart: the choice has to come from
        // the files, not from the memory of the first object.
        const SettingsFiles reread(FileSystem::real(), dir.path());
        MainWindow restarted(dialogs, reread, registry);
        QCOMPARE(restarted.backgroundFile(), chosen);
        restarted.actionFor("pict_reset")->trigger();
        QCOMPARE(restarted.backgroundFile(), fallback);
    }
    // Read once more, to show that the reset was stored as well and did not just change the window
    // that was open.
    const SettingsFiles again(FileSystem::real(), dir.path());
    MainWindow restarted(dialogs, again, registry);
    QCOMPARE(restarted.backgroundFile(), fallback);
    // A saved picture that was deleted falls back to the default too.
    dialogs.pickNext(chosen.toStdString());
    restarted.actionFor("pict_choose")->trigger();
    std::filesystem::remove(dir.file("藥局.jpg"));
    MainWindow afterDelete(dialogs, again, registry);
    QCOMPARE(afterDelete.backgroundFile(), fallback);
    // Falling back to the default is silent, even when the saved picture has gone.
    QVERIFY(dialogs.messages().empty());
}

void ShellTest::passwordChangeRunsThroughItsDialog() {
    BareDataDirectory dir;
    dir.writePassword("OLD", "0042");
    SettingsFiles settings(FileSystem::real(), dir.path());
    ui::ScriptedDialogs dialogs;
    NoTables tables;
    forms::ScreenRegistry registry;
    registerShellCommands(registry, tables, settings);
    MainWindow window(dialogs, settings, registry);
    window.show();
    QStringList entries{"old", "new9", "new9"};
    QStringList prompts;
    // Answers one password dialog and then posts itself again for the next. trigger() below does
    // not return until the whole change is over, so the entries have to be fed from inside the
    // dialogs' event loops.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
        // Without an active password dialog the chain ends here, and the comparison of the prompts
        // then shows how far it got.
        if (dialog == nullptr) return;
        prompts << dialog->findChild<QLabel*>()->text();
        QTest::keyClicks(dialog->passwordBox(), entries.takeFirst());
        dialog->okButton()->click();
        // Posted after the click, so that it runs when the next prompt is waiting. With three
        // entries `answer` runs three times and the third run posts nothing more.
        if (!entries.isEmpty()) QTimer::singleShot(0, answer);
    };
    QTimer::singleShot(0, answer);
    window.actionFor("upswd")->trigger();
    QCOMPARE(prompts, (QStringList{"請輸入密碼", "請輸入新密碼", "請再輸入一次新密碼確認"}));
    QCOMPARE(dialogs.messages().size(), size_t(1));
    QCOMPARE(dialogs.messages()[0].text, std::string("＊ ＊ 密碼變更完成！ ＊ ＊"));
    // "new9" is stored as the verifier of "NEW9", and the carried digits "0042" of the old entry
    // are kept.
    QCOMPARE(dir.storedPswd(), data::formatStoredPassword(data::passwordVerifier("NEW9"), "0042"));
}

// Two lock objects on one folder within one process are enough to conflict. `first` must stay
// alive until `second` has tried.
void ShellTest::secondRunningCopyIsRefused() {
    BareDataDirectory dir;
    LockFile first(FileSystem::real(), dir.path());
    LockFile second(FileSystem::real(), dir.path());
    QVERIFY(first.acquire().isOk());
    QCOMPARE(second.acquire().code(), StatusCode::Locked);
}

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// a Q_OBJECT class is defined in this source file.
QTEST_MAIN(ShellTest)
#include "shell_qtest.moc"
