// The monthly statement screen opened from the main window's menu id: typed into, confirmed on a
// month without outlay (the question, then the focus back in the year field) and cancelled.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ledger_reports/statement_screen_view.h"
#include "ledger_reports/statement_screens_view.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/data_directory.h"
#include "tests/support/program_window.h"

using namespace go;

// Works the real dialog, which is modal, so the steps of the test run from a timer while the menu
// command is still waiting for the dialog to close.
class StatementScreenViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_dialogs.clear();
        QVERIFY(m_app.open(std::make_unique<testing_support::DataDirectory>(
                               "1234", data::CalendarDate{2011, 3, 5}),
                           m_clock, m_dialogs, ledger_reports::registerStatementScreens,
                           {1024, 768}));
    }
    void cleanup() { m_app.close(); }

    void aMonthWithoutOutlayAsksAndCancelCloses() {
        bool seen = false;
        bool closedAfterCancel = false;
        // Queued before the command that opens the dialog. Capturing by reference is fine because
        // that command returns only after the dialog has closed, while the locals still exist.
        QTimer::singleShot(0, [&] {
            auto* v = qobject_cast<ledger_reports::StatementScreenView*>(
                QApplication::activeModalWidget());
            // A failed QVERIFY leaves only this lambda, so the test checks `seen` again after the
            // command.
            QVERIFY(v);
            seen = true;
            v->yearEntry()->setFocus();
            QTest::keyClicks(v->yearEntry(), "99");
            QTest::keyClicks(v->monthEntry(), "12");
            QCOMPARE(v->controller().text(ledger_reports::StatementScreen::Field::Year),
                     std::string("99"));
            QCOMPARE(v->controller().text(ledger_reports::StatementScreen::Field::Month),
                     std::string("12"));
            // The answer has to be waiting before the click, because the question is asked while
            // the click is handled.
            m_dialogs.answerNext(ui::Answer::Yes);
            QTest::mouseClick(v->confirmButton(), Qt::LeftButton);
            QVERIFY(v->isVisible());
            // The focus comes back through the event loop, hence the polling.
            QTRY_VERIFY(v->yearEntry()->hasFocus());
            // Besides being checked, this ends the modal loop; without it runCommand below would
            // not return.
            QTest::mouseClick(v->cancelButton(), Qt::LeftButton);
            closedAfterCancel = !v->isVisible();
        });
        m_app.window->runCommand("year_iorpt");
        QVERIFY(seen);
        QVERIFY(closedAfterCancel);
        // One message in all: cancelling asks nothing.
        QCOMPARE(m_dialogs.messages().size(), size_t(1));
        QCOMPARE(m_dialogs.messages()[0].text,
                 std::string(ledger_reports::StatementScreen::kNoOutlay));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

private:
    data::FixedClock m_clock{{2011, 3, 5}};
    ui::ScriptedDialogs m_dialogs;
    testing_support::ProgramWindow m_app;
};

QTEST_MAIN(StatementScreenViewTest)
#include "statement_screen_qtest.moc"
