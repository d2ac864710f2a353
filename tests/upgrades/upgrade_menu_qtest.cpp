// The member upgrade from the main window's menu: refused while the member screen holds c03,
// run once the screen is left.
#include <QCoreApplication>
#include <QTest>

#include "members/member_screens_view.h"
#include "platform/ui/screen_window.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/program_window.h"
#include "tests/support/qt_flow.h"
#include "upgrades/upgrade_entry.h"
#include "upgrades/upgrade_screens_view.h"

using namespace go;

// Runs the c03_modi command twice in one program window, first while the screen opened by member1
// still has c03 in use, then after that screen is gone. The window is opened afresh before each
// test on its own data directory, with the real member screens and upgrades registered, so the
// command takes the same route as a menu choice. The scripted dialogs supply the answers and
// record what was shown, and must be cleared between the two runs.
class UpgradeMenuTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_app.open(std::make_unique<testing_support::DataDirectory>(), m_clock, m_dialogs,
                           [](forms::ScreenRegistry& registry, forms::Program& program) {
                               members::registerMemberScreens(registry, program);
                               upgrades::registerUpgrades(registry, program);
                           },
                           {1280, 800}));
    }
    void cleanup() { m_app.close(); }

    void theMemberUpgradeWaitsForTheMemberScreen() {
        m_app.window->runCommand("member1");
        auto* screen = testing_support::openScreenOf<ui::ScreenWindow>(*m_app.window);
        QVERIFY(screen);
        m_dialogs.clear();
        // One answer is enough here: the refusal follows the question directly, so the backup
        // offer is never reached and exactly two messages are recorded.
        m_dialogs.answerNext(ui::Answer::Yes);
        m_app.window->runCommand("c03_modi");
        auto messages = m_dialogs.messages();
        QCOMPARE(messages.size(), size_t(2));
        QCOMPARE(messages[0].text, std::string("您確定要更新會員資料庫?"));
        QVERIFY(messages[1].text.find("c03 正在使用中") != std::string::npos);
        QCOMPARE(messages[1].icon, ui::Icon::Stop);

        screen->leave();
        QTRY_VERIFY(!testing_support::openScreenOf<ui::ScreenWindow>(*m_app.window));
        // The screen closes its tables when it is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Drops the two messages of the refused run, so that the last message checked below can
        // only come from the second one.
        m_dialogs.clear();
        m_dialogs.answerNext(ui::Answer::Yes);
        m_dialogs.answerNext(ui::Answer::No);
        m_app.window->runCommand("c03_modi");
        messages = m_dialogs.messages();
        QVERIFY(!messages.empty());
        QCOMPARE(messages.back().text, std::string(upgrades::kUpgradeDone));
    }

private:
    // The clock and the dialogs are declared before the window that is opened with them, so they
    // are destroyed after it.
    data::FixedClock m_clock{{2025, 6, 30}};
    ui::ScriptedDialogs m_dialogs;
    testing_support::ProgramWindow m_app;
};

QTEST_MAIN(UpgradeMenuTest)
#include "upgrade_menu_qtest.moc"
