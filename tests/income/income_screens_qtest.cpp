// The income screen opened from its menu id on a fresh data directory and driven with the
// widgets: the pick list completing a member, a hot key with the subtotal, a save checked in the
// file, the kind's layout, and a search whose browse screen moves the income screen when it ends.
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "data/number_text.h"
#include "forms/program.h"
#include "income/income_fields.h"
#include "income/income_screen_view.h"
#include "income/income_screens_view.h"
#include "income/income_search_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/main_window_view.h"
#include "shell/settings_files.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/qt_flow.h"

using namespace go;
using namespace go::testing_support;
using forms::Button;

namespace {

// Writes through an engine of its own, so the member is in the file before the program under test
// starts. With row buffering the new record is put together field by field and goes out with
// write().
void addMember(const std::string& dir, const char* indx, const char* name) {
    xbase::Engine engine(FileSystem::real(), {false});
    xbase::Workspace ws(engine);
    auto h = ws.use(dir, "c03", "member");
    QVERIFY(h.isOk());
    QVERIFY((*h)->setBuffering(xbase::Buffering::Row).isOk());
    QVERIFY((*h)->appendBlank().isOk());
    QVERIFY((*h)->putString("indx", indx).isOk());
    QVERIFY((*h)->putText("name", big5(name)).isOk());
    QVERIFY((*h)->write().isOk());
}

// The written receipts as (ino, total) in record order.
std::vector<std::pair<std::string, std::string>> receipts(const std::string& dir) {
    // A second engine reads the file, so the result shows what was really written and not what the
    // screen holds in its buffer. The total is trimmed of its padding; the number is kept as
    // stored.
    std::vector<std::pair<std::string, std::string>> out;
    xbase::Engine engine(FileSystem::real(), {false});
    xbase::Workspace ws(engine);
    (void)xbase::scanOnce(ws, dir, "i03", "", [&](const xbase::RecordView& r, uint32_t) {
        out.emplace_back(std::string(r.raw(r.fieldIndex("ino"))),
                         text::trim(r.raw(r.fieldIndex("total"))));
        // True keeps the scan going to the next record.
        return true;
    });
    return out;
}

}  // namespace

// Each test function gets its own data directory, program and main window from init(), so receipts
// saved by one test are not seen by the next.
class IncomeScreensTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_data = std::make_unique<DataDirectory>();
        QVERIFY(m_data->ok());
        m_dir = m_data->path();
        // The two numbers part at the second digit, so typing 01 in the pick list can tell them
        // apart. They are written before the program is created.
        addMember(m_dir, "0012", "王小明");
        addMember(m_dir, "0120", "陳大文");
        m_program = std::make_unique<forms::Program>(m_dir, m_clock, xbase::EngineOptions{false});
        m_dialogs = std::make_unique<ui::ScriptedDialogs>();
        m_settings = std::make_unique<shell::SettingsFiles>(FileSystem::real(), m_dir);
        m_registry = std::make_unique<forms::ScreenRegistry>();
        // The screens must be registered before the command below can open one by its menu id.
        income::registerIncomeScreens(*m_registry, *m_program);
        m_window = std::make_unique<shell::MainWindow>(*m_dialogs, *m_settings, *m_registry);
        m_window->resize(1280, 800);
        m_window->show();
        m_window->activateWindow();
        // Keyboard focus needs an active window; without this wait the hasFocus() checks could
        // fail for reasons outside the screen.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->runCommand("income_m");
        m_view = openScreenOf<income::IncomeScreenView>(*m_window);
        QVERIFY(m_view);
    }
    // The window goes first because it was built on the registry, whose screens in turn use the
    // program. The data directory outlives them. m_view must not be used after this point; init()
    // sets it anew.
    void cleanup() {
        m_window.reset();
        m_registry.reset();
        m_program.reset();
        m_data.reset();
    }

    // Follows one receipt from Append to the file. The first three checks pin the layout behind
    // this menu id: member number and fee panel visible, insurance panel hidden.
    void pickListHotKeyAndSave() {
        income::IncomeScreenView& v = *m_view;
        QVERIFY(v.entry("indx")->isVisible());
        QVERIFY(!v.insurancePanel()->isVisible());
        QVERIFY(v.feePanel()->isVisible());
        QTest::mouseClick(v.button(Button::Append), Qt::LeftButton);
        QTRY_VERIFY(v.entry("date")->hasFocus());
        QCOMPARE(v.entry("date")->text(), QString("114/06/30"));

        focus(v.entry("ino"));
        QTest::keyClicks(v.entry("ino"), "1234");
        focus(v.entry("indx"));
        QTRY_VERIFY(v.pickList()->isVisible());
        // 0012 starts with 00 and does not match, so the highlight moves down to 0120.
        QTest::keyClicks(v.entry("indx"), "01");
        QCOMPARE(v.pickList()->currentRow(), 1);  // 0120 in number order
        // Return takes the highlighted member: it completes the number, fills in the payer, closes
        // the list and moves on to the first amount.
        QTest::keyClick(v.entry("indx"), Qt::Key_Return);
        QTRY_VERIFY(v.entry("in1")->hasFocus());
        QVERIFY(!v.pickList()->isVisible());
        QCOMPARE(v.entry("indx")->text(), QString("0120"));
        QCOMPARE(v.entry("company")->text().trimmed(), QString::fromUtf8("陳大文"));
        // Typed as 1234; it was padded to ten digits when the focus moved on to the member number.
        QCOMPARE(v.entry("ino")->text(), QString("0000001234"));

        QTest::keyClicks(v.entry("in1"), "1500");
        QCOMPARE(v.entry("total")->text().trimmed(), QString("1,500"));
        QTest::keyClick(v.entry("in1"), Qt::Key_F3);  // money2 replaces it
        QTRY_VERIFY(v.entry("in2")->hasFocus());
        // money() counts from zero, so the second amount, the one F3 enters, is money(1). Reading
        // it from the controller keeps the test independent of the configured value. The total
        // equals it alone, which shows that the typed 1500 was replaced.
        const QString money2 = ui::fromUtf8(data::withThousandsSeparators(v.controller().money(1)));
        QCOMPARE(v.entry("total")->text().trimmed(), money2);

        QTest::mouseClick(v.button(Button::Save), Qt::LeftButton);
        QCOMPARE(v.controller().mode(), forms::Mode::Browse);
        QVERIFY(m_dialogs->messages().empty());
        const auto rows = receipts(m_dir);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].first, std::string("0000001234"));
        // The file holds plain digits, unlike the entry, which shows separators.
        QCOMPARE(rows[0].second, std::to_string(v.controller().money(1)));
    }

    // Three receipts match the empty search, so actOn() returns a browse screen and does not move
    // straight to a receipt.
    void browseScreenMovesTheIncomeScreen() {
        saveReceipts({"7", "8", "9"});
        income::IncomeSearch search = m_view->newSearch();
        search.ok();
        auto* browse = qobject_cast<income::IncomeBrowseView*>(m_view->actOn(search));
        QVERIFY(browse);
        QCOMPARE(browse->grid()->model()->rowCount(), 3);
        QCOMPARE(browse->grid()->model()->columnCount(), 17);
        // Rows count from zero and the receipts share one date, so row 1 is receipt 8. The income
        // screen was left on 9, so showing 8 proves that the browse screen moved it.
        browse->grid()->setCurrentRow(1);
        QTest::mouseClick(browse->findChild<QPushButton*>("endBrowse"), Qt::LeftButton);
        QTRY_COMPARE(m_view->entry("ino")->text(), QString("0000000008"));
    }

    void searchDialogRunsTheReceiptSearchOnLeavingItsField() {
        saveReceipts({"1234", "1235"});
        QCOMPARE(m_view->entry("ino")->text(), QString("0000001235"));
        // The dialog works on this same search object. The outcome is therefore still there for
        // actOn() after the dialog has closed.
        income::IncomeSearch search = m_view->newSearch();
        income::IncomeSearchDialog dialog(search, m_view);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.entry("indx")->isVisible());
        focus(dialog.entry("ino"));
        QTest::keyClicks(dialog.entry("ino"), "1234");
        // Leaving the receipt number runs its search, which closes the dialog at once.
        dialog.entry("company")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_view->actOn(search) == nullptr);  // one receipt: no browse screen
        QCOMPARE(m_view->entry("ino")->text(), QString("0000001234"));
        QVERIFY(m_dialogs->messages().empty());
    }

private:
    // Receipts of one payer with these numbers, saved through the controller and shown.
    void saveReceipts(std::initializer_list<const char*> numbers) {
        // Going through the controller avoids the widgets, but the save checks still apply: each
        // receipt needs a number not yet used this year and a payer.
        income::IncomeScreen& s = m_view->controller();
        for (const char* ino : numbers) {
            s.append();
            // From the second receipt on, append() carries the last saved number, which leave()
            // would refuse as a duplicate unless it is replaced first.
            s.edit("ino", ino);
            QVERIFY(s.leave("ino"));
            s.edit("company", big5("路人"));
            QCOMPARE(s.save(), forms::SaveOutcome::Saved);
        }
        // The controller was driven directly, so the widgets are brought up to date here.
        m_view->redraw();
    }

    // Gives 114/06/30 as today. The program takes the clock in its constructor, so the clock is
    // declared ahead of it.
    data::FixedClock m_clock{{2025, 6, 30}};
    std::unique_ptr<DataDirectory> m_data;
    std::string m_dir;
    std::unique_ptr<forms::Program> m_program;
    std::unique_ptr<ui::ScriptedDialogs> m_dialogs;
    std::unique_ptr<shell::SettingsFiles> m_settings;
    std::unique_ptr<forms::ScreenRegistry> m_registry;
    std::unique_ptr<shell::MainWindow> m_window;
    // Not owned here: the view was opened in the main window and is found again by its type.
    income::IncomeScreenView* m_view = nullptr;
};

// Supplies main() with a Qt application. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(IncomeScreensTest)
#include "income_screens_qtest.moc"
