// The report screen opened from its menu id and driven with its widgets: dates typed into the
// entries, a voucher button, and the preview closed, then saved as PDF; only the save stamps the
// payment with its page.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ledger_reports/ioreport_screen_view.h"
#include "ledger_reports/ledger_report_screens_view.h"
#include "platform/report_writer/report_preview.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/program_window.h"
#include "tests/support/qt_flow.h"

using namespace go;
using namespace go::testing_support;
using ledger_reports::DateField;
using ledger_reports::Report;

// Drives the screen the way a user does, through real widgets and the event loop, then reads the
// o03 table again to see what was written.
class IoReportScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Leaves one unstamped payment of 350 dated 100/03/02 in o03. It lies inside the range typed
    // later, so the voucher has one row to print and one row to stamp.
    void init() {
        m_dialogs.clear();
        QVERIFY(m_app.open(std::make_unique<DataDirectory>("1234", data::CalendarDate{2011, 3, 5}),
                           m_clock, m_dialogs, ledger_reports::registerLedgerReportScreens,
                           {1024, 768}));
        xbase::Workspace ws(m_app.program->engine);
        auto h = ws.use(m_app.data->path(), "o03");
        QVERIFY(h.isOk());
        QVERIFY((*h)->appendBlank().isOk());
        QVERIFY((*h)->putText("date", "100/03/02").isOk());
        QVERIFY((*h)->putText("subject", big5("文具費")).isOk());
        QVERIFY((*h)->putNumber("out", 350).isOk());
    }
    void cleanup() { m_app.close(); }

    void aVoucherIsStampedOnlyWhenSaved() {
        m_app.window->runCommand("ioreport_m");
        auto* view = openScreenOf<ledger_reports::IoReportScreenView>(*m_app.window);
        QVERIFY(view);
        // Focus arrives through the event loop, so it is polled for; typing before that could send
        // the keys to another widget.
        QTRY_VERIFY(view->entry(DateField::Start)->hasFocus());
        QTest::keyClicks(view->entry(DateField::Start), "100/03/01");
        focus(view->entry(DateField::End));
        QTest::keyClicks(view->entry(DateField::End), "101/03/31");
        // Leaving the end entry is what triggers the check of the range: 100/03/01 to 101/03/31
        // spans the years 100 and 101.
        focus(view->entry(DateField::Start));
        // A range over two years is warned about and the focus goes back to the start.
        QCOMPARE(m_dialogs.messages().size(), size_t(1));
        QCOMPARE(m_dialogs.messages()[0].text, std::string("年度輸入錯誤 ( 跨年度 )，請重新輸入"));
        QTRY_VERIFY(view->entry(DateField::Start)->hasFocus());

        // The closed pass has to come first. After a saved pass the row would already carry page
        // 1, and the check for 0 could not hold.
        for (bool save : {false, true}) {
            const QString pdf = QString::fromStdString(m_app.data->file("voucher.pdf"));
            // Queued before the click because the preview is modal: the click does not return
            // until the preview is closed, so the timer has to fire inside the preview's own event
            // loop.
            QTimer::singleShot(0, [save, pdf] {
                auto* p = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
                QVERIFY(p);
                QCOMPARE(p->pageCount(), 1);
                if (save) {
                    // Replaces the question for a file name, which would otherwise wait for a
                    // user.
                    p->askPdfPath = [pdf] { return pdf; };
                    p->savePdf();
                }
                // Both passes end with the same accept, so saving is the one difference that can
                // explain a stamp.
                p->accept();
            });
            QTest::mouseClick(view->button(Report::CashOutlay), Qt::LeftButton);
            xbase::Workspace ws(m_app.program->engine);
            auto h = ws.use(m_app.data->path(), "o03");
            QVERIFY(h.isOk());
            QVERIFY((*h)->goTop().isOk());
            QCOMPARE(*(*h)->number("rptpage"), save ? 1.0 : 0.0);
            QCOMPARE(*(*h)->logical("rptflag"), save);
        }
        // Still only the warning about the years: neither pass raised a question about printing.
        QCOMPARE(m_dialogs.messages().size(), size_t(1));
        QVERIFY(QFile::exists(QString::fromStdString(m_app.data->file("voucher.pdf"))));
    }

private:
    data::FixedClock m_clock{{2011, 3, 5}};
    ui::ScriptedDialogs m_dialogs;
    ProgramWindow m_app;
};

QTEST_MAIN(IoReportScreenTest)
#include "ioreport_screen_qtest.moc"
