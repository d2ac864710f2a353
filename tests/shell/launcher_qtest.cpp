// The launcher's form driven as a user drives it: a first run makes a new data directory through
// the form and starts the program in it; the next run starts there without showing the form.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "data/file_names.h"
#include "platform/memvars/mem_file.h"
#include "platform/ui/password_box.h"
#include "platform/ui/scripted_dialogs.h"
#include "setup/data_directory_setup.h"
#include "shell/launcher_view.h"
#include "tests/support/qt_flow.h"
#include "tests/support/temp_dir.h"

using namespace go;

namespace {

// Starts with an empty directory, which stands for a first run. The test hands the same object to
// both launchers, and that is all that carries the choice from one run to the next.
class MemoryInTest final : public setup::LauncherMemory {
public:
    std::string dataDirectory() const override { return dir; }
    void remember(const std::string& d) override { dir = d; }
    std::string dir;
};

// Records each directory it is asked to start in and reports success, so no process is launched
// and the number of starts can be checked.
class StarterInTest final : public setup::ProgramStarter {
public:
    Status start(const std::string& dataDir) override {
        started.push_back(dataDir);
        return Status::ok();
    }
    std::vector<std::string> started;
};

// Finds a button by its exact caption, or gives nullptr. The calls below use the result at once,
// so the captions they pass must match the form's text character for character.
QPushButton* button(QWidget& w, const QString& caption) {
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

}  // namespace

class LauncherTest : public QObject {
    Q_OBJECT
private slots:
    // One continuous story: each step relies on the state the step before it left in the form, the
    // memory and the directory.
    void aFirstRunMakesTheDirectoryAndTheNextRunStartsThere() {
        testing_support::TempDir tmp;
        const std::string dir = tmp.file("data");
        MemoryInTest memory;
        StarterInTest starter;
        ui::ScriptedDialogs dialogs;
        setup::Launcher launcher(FileSystem::real(), dialogs, memory, starter,
                                 GO_SOURCE_DIR "/install");
        QCOMPARE(launcher.open(), setup::LauncherStep::ShowForm);
        shell::LauncherDialog form(launcher);
        form.show();

        // Choosing an existing directory disables the new directory's fields, and back.
        QList<QRadioButton*> options = form.findChildren<QRadioButton*>();
        // The index decides the meaning below: 0 is the new directory, 1 an existing one.
        QCOMPARE(options.size(), 2);
        auto* password = form.findChild<ui::PasswordBox*>(QStringLiteral("password"));
        auto* again = form.findChild<ui::PasswordBox*>(QStringLiteral("passwordAgain"));
        QVERIFY(password && again);
        options[1]->click();
        QVERIFY(!password->isEnabled());
        options[0]->click();
        QVERIFY(password->isEnabled());

        // The browse button asks the folder picker.
        dialogs.pickNext(dir);
        // click() runs the button's handler before it returns, so the answer had to be queued
        // beforehand.
        button(form, QStringLiteral("瀏覽…"))->click();
        auto* folder = form.findChild<QLineEdit*>(QStringLiteral("folder"));
        QCOMPARE(folder->text(), QString::fromStdString(dir));

        testing_support::focus(password);
        QTest::keyClicks(password, QStringLiteral("ab12"));
        testing_support::focus(again);
        // Only the last character differs from the first entry, so the two passwords are equally
        // long and still must not match.
        QTest::keyClicks(again, QStringLiteral("ab13"));
        button(form, QStringLiteral("確定"))->click();
        // Different passwords: refused, the form stays, nothing started.
        QCOMPARE(dialogs.messages().size(), size_t(1));
        QVERIFY(form.isVisible());
        QVERIFY(starter.started.empty());

        // Sets the box's nine positions directly: four characters and five blanks. The first box
        // still holds the typed ab12, so the match also shows that it delivers upper case padded
        // with blanks.
        again->setStoredValue("AB12     ");
        button(form, QStringLiteral("確定"))->click();
        QCOMPARE(form.step(), setup::LauncherStep::Started);
        QVERIFY(!form.isVisible());
        // Exactly one start: the refused attempt added none and the accepted one added a single
        // entry.
        QCOMPARE(starter.started, std::vector<std::string>{dir});
        QCOMPARE(memory.dir, dir);
        // Read from the file itself, not from the form, so it shows what a later login will find.
        const Result<std::string> pswd =
            memvars::loadTextVar(FileSystem::real(), dir + "/" + data::kPasswordFile, "pswd");
        QVERIFY(pswd.isOk());
        // Typed in lower case, stored as the login box makes it.
        QCOMPARE(*pswd, *setup::storedPasswordFor("AB12"));
        // A data table must be there too, not just the password. The name is looked up without
        // regard to case because its spelling on disk may differ.
        QVERIFY(!findIgnoringCase(FileSystem::real(), dir, "i03.dbf").empty());

        // A fresh starter and fresh dialogs, so nothing recorded in the first run can satisfy the
        // checks below; only the memory is shared.
        StarterInTest second;
        ui::ScriptedDialogs quiet;
        setup::Launcher next(FileSystem::real(), quiet, memory, second, GO_SOURCE_DIR "/install");
        QCOMPARE(next.open(), setup::LauncherStep::Started);
        QCOMPARE(second.started, std::vector<std::string>{dir});
        // No dialog event at all: the remembered directory is enough to start without asking.
        QVERIFY(quiet.events().empty());
    }
};

QTEST_MAIN(LauncherTest)
#include "launcher_qtest.moc"
