// The registers opened from their menu ids on a fresh data directory and driven with the
// widgets: a new incoming row with a sender option, the kind list and the category digit, saved
// and read back from the file; a search whose hits open the browse, and 結束瀏覽 moving the
// register to the highlighted row.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "correspondence/correspondence_screens_view.h"
#include "correspondence/document_browse_view.h"
#include "correspondence/document_screen_view.h"
#include "correspondence/document_search_view.h"
#include "forms/program.h"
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
using correspondence::DocumentScreenView;
using forms::Button;

namespace {

// The stored numbers and senders of the incoming table in record order, read afresh.
std::vector<std::string> rowsOf(const std::string& dir) {
    // An engine and workspace of its own reads the files, so the comparison rests on what was
    // saved and not on what the screen still holds.
    xbase::Engine engine(FileSystem::real(), {false});
    xbase::Workspace ws(engine);
    std::vector<std::string> out;
    // Returning true from the callback carries the scan on to the next record.
    Status s = xbase::scanOnce(ws, dir, "di03", "", [&](const xbase::RecordView& v, uint32_t) {
        out.push_back(std::string(v.raw(v.fieldIndex("no"))) + " " +
                      text::rtrim(v.raw(v.fieldIndex("name"))) + " " +
                      text::rtrim(v.raw(v.fieldIndex("kind"))));
        return true;
    });
    // A failed scan becomes an extra row holding the error text, so the comparison in the test
    // fails and shows the reason.
    if (!s) out.push_back(s.message());
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test, except init and cleanup, which it calls before and
// after each one. Every test therefore starts on a fresh data directory.
class CorrespondenceScreensTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_app.open(std::make_unique<DataDirectory>(), m_clock, m_dialogs,
                           correspondence::registerCorrespondenceScreens, {1280, 800}));
    }
    void cleanup() { m_app.close(); }

    // Follows one incoming row from the empty register to the saved file. Attaching is possible
    // only while the row is being edited, whereas opening an attachment is already enabled
    // beforehand.
    void incomingRowWithTheWidgets() {
        m_app.window->runCommand("docu_in");
        auto* view = openScreenOf<DocumentScreenView>(*m_app.window);
        QVERIFY(view);
        QVERIFY(!view->attachButton(1)->isEnabled());
        QVERIFY(view->openButton(1)->isEnabled());
        QVERIFY(!view->button(Button::Search)->isEnabled());  // an empty register

        QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
        QCOMPARE(view->entry("no")->text(), QString("0001"));
        QVERIFY(view->attachButton(1)->isEnabled());
        // Click focus means the Tab key passes over the number, while a mouse click can still
        // reach it.
        QCOMPARE(view->entry("no")->focusPolicy(), Qt::ClickFocus);
        // Option 6 fills in its sender and belongs to category 2. The mark then moves to button 2,
        // which stands for the category, so button 6 does not stay checked.
        QTest::mouseClick(view->option(6), Qt::LeftButton);
        QCOMPARE(view->entry("name")->text(), QString::fromUtf8("省公會"));
        QVERIFY(view->option(2)->isChecked());
        QVERIFY(!view->option(6)->isChecked());

        // The digit refuses 4 and acts as option 4 when left with 1.
        focus(view->entry("dept"));
        // The field holds 2 from option 6, so the refused 4 leaves 2 standing. The 1 typed next
        // changes the sender only when the focus moves on to the kind field.
        QTest::keyClick(view->entry("dept"), Qt::Key_4);
        QCOMPARE(view->entry("dept")->text(), QString("2"));
        QTest::keyClick(view->entry("dept"), Qt::Key_1);
        focus(view->entry("kind"));
        QCOMPARE(view->entry("name")->text(), QString::fromUtf8("衛生局"));
        // Waits through the event loop, since the list need not be visible the moment the focus
        // call returns. Entering the empty kind field also fills in 普通.
        QTRY_VERIFY(view->kindList()->isVisible());
        QCOMPARE(view->entry("kind")->text(), QString::fromUtf8("普通"));
        // Rows count from 0, so row 1 is the second kind, 速件. Picking it hides the list and sends
        // the focus on to the subject.
        clickRow(view->kindList(), 1);
        QVERIFY(!view->kindList()->isVisible());
        QCOMPARE(view->entry("kind")->text(), QString::fromUtf8("速件"));
        QTRY_VERIFY(view->memo("content")->hasFocus());

        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        // A refused save would have left a message here.
        QVERIFY(m_dialogs.messages().empty());
        QCOMPARE(rowsOf(m_app.data->path()),
                 std::vector<std::string>{"0001 " + big5("衛生局") + " " + big5("速件")});
        QVERIFY(!view->attachButton(1)->isEnabled());
        QVERIFY(view->button(Button::Search)->isEnabled());
    }

    // Three rows are saved so that the empty search has several hits; a single hit would move the
    // register without opening a browse.
    void searchOpensTheBrowseAndEndingItMovesTheRegister() {
        m_app.window->runCommand("docu_out");
        auto* view = openScreenOf<DocumentScreenView>(*m_app.window);
        QVERIFY(view);
        for (const char* recipient : {"甲機關", "乙機關", "丙機關"}) {
            QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
            // The recipient is set through the controller, while the buttons around it are really
            // clicked.
            view->controller().edit("name", big5(recipient));
            QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        }
        QVERIFY(m_dialogs.messages().empty());
        // The callback receives the dialog while it is open and confirms it with nothing filled
        // in, which finds all three rows. A failing QVERIFY in it returns from the callback alone,
        // not from the test.
        view->runSearch([](QWidget& dialog) {
            auto* search = qobject_cast<correspondence::DocumentSearchView*>(&dialog);
            QVERIFY(search);
            QTest::mouseClick(search->confirmButton(), Qt::LeftButton);
        });
        auto* browse = openScreenOf<correspondence::DocumentBrowseView>(*m_app.window);
        QVERIFY(browse);
        QCOMPARE(browse->grid()->model()->rowCount(), 3);
        // The parent widget is the sub-window around the browse, and its size must equal that of
        // the work area.
        QCOMPARE(browse->parentWidget()->size(), m_app.window->workArea()->size());  // full-window
        // Row 1 is the second hit. The rows were numbered 0001 to 0003 as they were saved, so the
        // register must end on 0002.
        browse->grid()->setCurrentRow(1);
        QTest::mouseClick(browse->closeButton(), Qt::LeftButton);
        // Waits, because the window may go away only after the click has returned to the event
        // loop.
        QTRY_VERIFY(!openScreenOf<correspondence::DocumentBrowseView>(*m_app.window));
        QCOMPARE(view->controller().table().get("no"), std::string("0002"));
    }

private:
    // The fixed date puts new rows in year 114 (2025 less 1911). The clock and the dialogs are
    // declared before m_app, so they are destroyed after the window that was opened with them.
    data::FixedClock m_clock{{2025, 6, 30}};
    ui::ScriptedDialogs m_dialogs;
    ProgramWindow m_app;
};

// Supplies main() with a Qt application. The .moc include below is needed because a class with
// Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(CorrespondenceScreensTest)
#include "correspondence_screens_qtest.moc"
