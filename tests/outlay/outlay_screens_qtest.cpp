// The subject and outlay screens opened from their menu ids on a fresh data directory and driven
// with the widgets: a subject typed with its order number, the roll-over window; a payment typed
// with the pick list and a hot key, then found through the search window and the browse window.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/program.h"
#include "outlay/outlay_browse_view.h"
#include "outlay/outlay_screen_view.h"
#include "outlay/outlay_screens_view.h"
#include "outlay/outlay_search_view.h"
#include "outlay/roll_over_view.h"
#include "outlay/subject_screen_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/main_window_view.h"
#include "shell/settings_files.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/program_window.h"
#include "tests/support/qt_flow.h"

using namespace go;
using namespace go::testing_support;
using forms::Button;

namespace {

// Rows of a table in stored order as "field|field", read afresh.
std::vector<std::string> rowsOf(const std::string& dir, const char* table,
                                const std::vector<const char*>& fields) {
    // A second engine is another holder of the table, as another program would be: it reads
    // beside the program's writing engine, read only.
    xbase::Engine engine(FileSystem::real(), {false});
    std::vector<std::string> out;
    auto t = engine.open(dir, table, xbase::Use::ReadOnly);
    // The failure is returned as a row, so a comparison prints the reason instead of just a
    // missing result.
    if (!t) {
        out.push_back("cannot read: " + t.status().message());
        return out;
    }
    // Record numbers start at 1, and rows marked deleted still count towards recordCount.
    for (uint32_t r = 1; r <= (*t)->recordCount(); ++r) {
        if ((*t)->deleted(r)) continue;
        const xbase::RecordView row = (*t)->view(r);
        std::string line;
        for (const char* f : fields) {
            // The bar is added once the line has text, so a blank first field leaves no mark while
            // a blank last one ends the line with a bar.
            if (!line.empty()) line += "|";
            line += text::decodeToUtf8(text::trim(row.raw(row.fieldIndex(f))));
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace

// Each test slot runs between init and cleanup with a newly made data directory and program
// window, so neither sees rows written by the other. The dialogs object is shared and therefore
// cleared in init.
class OutlayScreensTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_dialogs.clear();
        // The directory is made with the same date as m_clock, 2011-03-05, which is ROC 100/03/05.
        QVERIFY(m_app.open(std::make_unique<DataDirectory>("1234", data::CalendarDate{2011, 3, 5}),
                           m_clock, m_dialogs, outlay::registerOutlayScreens, {1024, 768}));
    }
    // Qt Test calls this after a failed slot too, so the window does not stay open into the next
    // one.
    void cleanup() { m_app.close(); }

    void subjectTypedAndRolledOver() {
        m_app.window->runCommand("subject");
        auto* view = openScreenOf<outlay::SubjectScreenView>(*m_app.window);
        QVERIFY(view);
        QCOMPARE(view->yearList()->count(), 0);
        QTest::mouseClick(view->button("append"), Qt::LeftButton);
        // The focus may arrive only after events have been processed, so this retries instead of
        // checking once.
        QTRY_VERIFY(view->entry("year")->hasFocus());
        QTest::keyClicks(view->entry("year"), "99");
        // Moving the focus away makes the year entry finish its input: the typed "99" becomes the
        // three-byte " 99" checked next.
        focus(view->entry("subject"));
        QCOMPARE(view->entry("year")->storedValue(), std::string(" 99"));
        QCOMPARE(text::trim(view->entry("sort_no")->storedValue()), std::string("0"));
        QTRY_VERIFY(view->nameList()->isVisible());
        typeChinese(view->entry("subject"), "文具費");
        QTest::mouseClick(view->button("save"), Qt::LeftButton);
        // A refused save would have left a message here.
        QCOMPARE(m_dialogs.messages().size(), size_t(0));
        QCOMPARE(view->yearList()->count(), 1);
        QVERIFY(!view->nameList()->isVisible());

        // 99 rolls over into 100, the year of the clock.
        QTimer::singleShot(0, [] {
            // The click on the roll-over button below does not return while the modal window is
            // open. This check is therefore queued beforehand and runs inside that window's event
            // loop, where the window is the active modal widget.
            auto* r = qobject_cast<outlay::RollOverView*>(QApplication::activeModalWidget());
            QVERIFY(r);
            QCOMPARE(r->fromEntry()->text(), QString("99"));
            QCOMPARE(r->toEntry()->text(), QString("100"));
            r->startButton()->click();
        });
        // The answer must be waiting before the start button asks its question, since no one is
        // there to give it.
        m_dialogs.answerNext(ui::Answer::Yes);
        QTest::mouseClick(view->button("rollover"), Qt::LeftButton);
        QCOMPARE(view->yearList()->count(), 2);
        // The typed row keeps its blank budget, which shows as a trailing bar, while the
        // rolled-over copy has 0.
        QCOMPARE(rowsOf(m_app.data->path(), "subject", {"subject", "year", "budget"}),
                 (std::vector<std::string>{"文具費|99|", "文具費|100|0"}));

        QTest::mouseClick(view->button("return"), Qt::LeftButton);
        // Waits until the window no longer offers the screen, as closing may finish in a later
        // event.
        QTRY_VERIFY(openScreenOf<outlay::SubjectScreenView>(*m_app.window) == nullptr);
    }

    void paymentTypedSearchedAndBrowsed() {
        {
            // The inner block ends this workspace before the screen is opened on the same tables.
            xbase::Workspace ws(m_app.program->engine);
            auto h = ws.use(m_app.data->path(), "subject");
            QVERIFY(h.isOk());
            for (const char* name : {"文具費", "郵電費"}) {
                QVERIFY((*h)->appendBlank().isOk());
                QVERIFY((*h)->putText("subject", big5(name)).isOk());
                QVERIFY((*h)->putText("year", "100").isOk());
            }
            auto c = ws.use(m_app.data->path(), "citem1");
            QVERIFY(c.isOk());
            QVERIFY((*c)->goTop().isOk());
            // detail4 holds the text that F4 recalls in the first pass of the loop below.
            QVERIFY((*c)->putText("detail4", big5("茶水")).isOk());
        }
        m_app.window->runCommand("outlay_m");
        auto* view = openScreenOf<outlay::OutlayScreenView>(*m_app.window);
        QVERIFY(view);
        // The outlay table has no rows yet, so there is nothing to search.
        QVERIFY(!view->button(Button::Search)->isEnabled());

        // "F4" is a marker for the pass that uses the hot key; the other value is typed as the
        // summary itself.
        for (const char* detail : {"F4", "影印紙"}) {
            QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
            QTRY_VERIFY(view->entry("date")->hasFocus());
            QCOMPARE(view->entry("date")->text(), QString("100/03/05"));
            focus(view->entry("subject"));
            QTRY_VERIFY(view->pickList()->isVisible());
            // One character is enough for Return to complete it: 郵 becomes 郵電費 and 文 becomes 文具費.
            typeChinese(view->entry("subject"), std::string(detail) == "F4" ? "郵" : "文");
            QTest::keyClick(view->entry("subject"), Qt::Key_Return);
            QVERIFY(!view->pickList()->isVisible());
            focus(view->entry("detail"));
            if (std::string(detail) == "F4") {
                QTest::keyClick(view->entry("detail"), Qt::Key_F4);
                // The hot key moves on to the amount by itself; after typed text the focus call
                // below does it.
                QTRY_VERIFY(view->entry("out")->hasFocus());
            } else {
                typeChinese(view->entry("detail"), detail);
            }
            focus(view->entry("out"));
            QTest::keyClicks(view->entry("out"), "250");
            QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        }
        // Both saves went through without a refusal.
        QVERIFY(m_dialogs.messages().empty());
        QCOMPARE(
            rowsOf(m_app.data->path(), "o03", {"date", "subject", "detail", "out"}),
            (std::vector<std::string>{"100/03/05|郵電費|茶水|250", "100/03/05|文具費|影印紙|250"}));

        // Empty fields find both rows: the browse window opens; ending it shows its first line.
        QTimer::singleShot(0, [] {
            // Queued before the click for the same reason as the roll-over window: the search
            // window is modal and holds up the code that opened it.
            auto* s = qobject_cast<outlay::OutlaySearchView*>(QApplication::activeModalWidget());
            QVERIFY(s);
            s->confirmButton()->click();
        });
        QTest::mouseClick(view->button(Button::Search), Qt::LeftButton);
        QTRY_VERIFY(view->browse() != nullptr);
        outlay::OutlayBrowseView* browse = view->browse();
        QCOMPARE(browse->grid()->model()->rowCount(), 2);
        // No line was chosen, so the entry screen goes to the first row found, the one with 茶水.
        QTest::mouseClick(browse->endButton(), Qt::LeftButton);
        QTRY_VERIFY(view->browse() == nullptr);
        QCOMPARE(view->entry("detail")->text(), QString::fromUtf8("茶水"));
    }

private:
    data::FixedClock m_clock{{2011, 3, 5}};
    ui::ScriptedDialogs m_dialogs;
    // Declared after the clock and the dialogs, so it is destroyed before them.
    ProgramWindow m_app;
};

QTEST_MAIN(OutlayScreensTest)
#include "outlay_screens_qtest.moc"
