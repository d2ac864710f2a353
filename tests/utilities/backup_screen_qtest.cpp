// The backup screen's view: its buttons run the operations, and the screen closes after one that
// succeeded and stays open when the user cancels.

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/engine.h"
#include "tests/support/data_directory.h"
#include "tests/support/temp_dir.h"
#include "utilities/backup_screen_view.h"

namespace go::utilities::test {

// Clicks the real buttons of the backup screen's view, with scripted dialogs in place of the user,
// and checks whether the view says it was left and whether a backup appeared on disk. Qt Test runs
// the test slot once for each data row, each time with a new data directory, target folder and
// screen.
class BackupScreenQTest : public QObject {
    Q_OBJECT

private slots:
    void operations_data() {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("closes");
        QTest::newRow("backup") << false << false << true;
        QTest::newRow("backup cancelled") << false << true << false;
        QTest::newRow("restore cancelled") << true << true << false;
    }

    void operations() {
        QFETCH(bool, restore);
        QFETCH(bool, cancel);
        QFETCH(bool, closes);
        testing_support::DataDirectory data;
        QVERIFY2(data.ok(), data.message().c_str());
        testing_support::TempDir out;
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        const data::FixedClock clock({2026, 12, 22}, {10, 7, 0});
        ui::ScriptedDialogs dialogs;
        // A cancelled pick ends the operation before its question, so no answer is queued for it.
        if (cancel) {
            dialogs.cancelNextPick();
        } else {
            dialogs.pickNext(out.path());
            dialogs.answerNext(ui::Answer::Yes);
        }
        auto screen = BackupScreen::make(engine, data.path(), clock, dialogs, out.path());
        QVERIFY(screen.isOk());
        BackupScreenView view(*screen);
        // Must be connected before the click, or the signal would be missed.
        QSignalSpy left(&view, &ui::ScreenWindow::left);
        view.show();
        QTest::mouseClick(restore ? view.restoreButton() : view.backupButton(), Qt::LeftButton);
        QCOMPARE(left.count(), closes ? 1 : 0);
        // The member table's copy exists only in the row that closes the screen, so a cancelled
        // operation must leave no backup behind.
        QCOMPARE(std::filesystem::exists(out.path() + "/261222/c03.dbf"), closes);
    }
};

}  // namespace go::utilities::test

QTEST_MAIN(go::utilities::test::BackupScreenQTest)
#include "backup_screen_qtest.moc"
