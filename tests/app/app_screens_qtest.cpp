// Screens opened as the user opens them, on a fresh data directory: from the main window's menu
// ids (and the maintenance entries), typed into, and checked in the files.
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>

#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/engine_table_maintenance.h"
#include "shell/main_window_view.h"
#include "shell/program_screens_view.h"
#include "shell/settings_files.h"
#include "tests/support/data_directory.h"
#include "tests/support/qt_flow.h"
#include "utilities/catalogue_screen_view.h"
#include "utilities/hot_key_screen_view.h"
#include "utilities/utility_screens_view.h"

using namespace go;
using testing_support::openScreenOf;
using testing_support::typeChinese;

namespace {

// A field of the first stored row of citem1, read through an engine of its own.
std::string catalogueField(const std::string& dir, uint32_t recno, const char* field) {
    // A separate engine reads what has reached the files, not what the screen's own engine may
    // still hold. Any failure gives "?", which matches no expected amount. Callers trim the text
    // before comparing.
    xbase::Engine engine;
    xbase::Workspace ws(engine);
    auto h = ws.use(dir, "citem1", "c", xbase::Use::ReadOnly);
    if (!h || !(*h)->gotoRecno(recno)) return "?";
    auto v = (*h)->text(field);
    return v ? *v : "?";
}

}  // namespace

// Qt Test calls init() before and cleanup() after each test slot, so no test sees the tables
// another one changed.
class AppScreensTest : public QObject {
    Q_OBJECT
private slots:
    // The path is copied into m_dir because the tests and catalogueField pass it on as a plain
    // string.
    void init() {
        m_data = std::make_unique<testing_support::DataDirectory>("ABC",
                                                                  data::CalendarDate{2026, 12, 21});
        QVERIFY2(m_data->ok(), m_data->message().c_str());
        m_dir = m_data->path();
    }
    // By now the locals of the test slot are destroyed, including the Program that worked in this
    // directory.
    void cleanup() { m_data.reset(); }

    // The amount is typed over and the file read twice: it must still hold 2400 while the field
    // has the focus, and 1800 once the focus has moved on.
    void hotKeyAmountIsWrittenWhenTheFieldIsLeft() {
        forms::Program program(m_dir);
        shell::EngineTableMaintenance tables(program.engine, m_dir);
        const shell::SettingsFiles settings(FileSystem::real(), m_dir);
        forms::ScreenRegistry registry;
        shell::registerAllScreens(registry, tables, settings, program);
        ui::ScriptedDialogs dialogs;
        // Declared last and so destroyed first, before the dialogs, settings and registry it was
        // given.
        shell::MainWindow window(dialogs, settings, registry);
        window.show();
        window.activateWindow();
        // A widget gets the keyboard focus only in an active window; without this wait the
        // hasFocus() checks below could time out.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.runCommand("func_key");
        auto* screen = openScreenOf<utilities::HotKeyScreenView>(window);
        QVERIFY(screen);
        ui::MaskedEntry* amount = screen->entry("money1");
        ui::MaskedEntry* next = screen->entry("money2");
        amount->setFocus();
        QTRY_VERIFY(amount->hasFocus());
        // End puts the cursor behind the text, so that six backspaces remove all four digits of
        // 2400, with two to spare.
        QTest::keyClick(amount, Qt::Key_End);
        for (int i = 0; i < 6; ++i) QTest::keyClick(amount, Qt::Key_Backspace);
        QTest::keyClicks(amount, "1800");
        QCOMPARE(QString::fromStdString(catalogueField(m_dir, 1, "money1")).trimmed(),
                 QString("2400"));  // not yet: the focus is still in the field
        // Moving the focus is the only trigger: no button is pressed before the second read.
        next->setFocus();
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(QString::fromStdString(catalogueField(m_dir, 1, "money1")).trimmed(),
                 QString("1800"));
        QVERIFY(dialogs.messages().empty());
    }

    // Append unlocks the name field, Save creates the association's tables and locks the field
    // again. Only the utility screens are registered, which is enough for `citem`.
    void catalogueScreenCreatesANewAssociation() {
        forms::Program program(m_dir);
        forms::ScreenRegistry registry;
        utilities::registerUtilityScreens(registry, program);
        ui::ScriptedDialogs dialogs;
        const shell::SettingsFiles settings(FileSystem::real(), m_dir);
        shell::MainWindow window(dialogs, settings, registry);
        window.show();
        window.runCommand("citem");
        auto* screen = openScreenOf<utilities::CatalogueScreenView>(window);
        QVERIFY(screen);
        QVERIFY(screen->kindList()->rowCount() >= 4);
        QTest::mouseClick(screen->button(forms::Button::Append), Qt::LeftButton);
        ui::MaskedEntry* name = screen->entry("item_name");
        QVERIFY(name->isEnabled());
        name->setFocus();
        typeChinese(name, "新竹市藥師公會");
        QTest::mouseClick(screen->button(forms::Button::Save), Qt::LeftButton);
        // Checked before the files, so a refusal shown in a box is reported as such and not as a
        // missing table.
        QVERIFY(dialogs.messages().empty());
        // The new association gets number 04, and each of its six tables carries that number after
        // its own prefix.
        for (const char* t : {"c04.dbf", "f04.dbf", "i04.dbf", "o04.dbf", "di04.dbf", "do04.dbf"})
            QVERIFY2(std::filesystem::exists(m_dir + "/" + t), t);
        // The list must show the new association without the screen being opened again.
        QCOMPARE(screen->associationList()->count(), 2);
        QVERIFY(!screen->entry("item_name")->isEnabled());
    }

private:
    std::unique_ptr<testing_support::DataDirectory> m_data;
    std::string m_dir;
};

// The class has Q_OBJECT in a .cpp file, so the generated .moc has to be included here, after the
// class; without it the meta-object code would not be linked.
QTEST_MAIN(AppScreensTest)
#include "app_screens_qtest.moc"
