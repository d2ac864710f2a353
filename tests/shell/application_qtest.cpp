// What every run sets up: Qt's own dialogs speak Traditional Chinese, and a box's caption is its
// own.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/qt_dialogs.h"
#include "shell/shell_run_view.h"

using namespace go;

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, when QTEST_MAIN has already made the application object.
    void initTestCase() { shell::setUpApplication(*qApp); }

    void qtStandardTextsAreTraditionalChinese() {
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        QVERIFY2(cancel.contains(QStringLiteral("取消")), qPrintable(cancel));
        QFileDialog picker;
        // Qt's own widget dialog has the button box as a child to be found; a native one need not
        // build it.
        picker.setOption(QFileDialog::DontUseNativeDialog);
        auto* buttons = picker.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        for (QAbstractButton* b : buttons->buttons()) {
            // Three Latin letters in a row count as untranslated, so a shortcut such as (&C) after
            // the Chinese text passes.
            QVERIFY2(!b->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))),
                     qPrintable(b->text()));
        }
    }

    void aBoxCarriesItsOwnCaptionOnly() {
        // No display name is set, so the window system appends nothing to a caption.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        ui::QtDialogs dialogs;
        QStringList titles;
        // inform blocks until its box is closed, so the title has to be read from inside the box's
        // event loop; the click then lets inform return.
        auto grabTitle = [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                titles << box->windowTitle();
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click()
                                             : box->buttons().first()->click();
            }
        };
        // Set before the call, since the timer fires once the box's loop runs.
        QTimer::singleShot(0, grabTitle);
        dialogs.inform("無法開啟資料表", "錯誤", ui::Icon::Stop);
        QTimer::singleShot(0, grabTitle);
        // An empty caption falls back to the program's title.
        dialogs.inform("資料重整完畢!", "", ui::Icon::None);
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("錯誤"), QString::fromUtf8(ui::kProgramTitle)}));
    }
};

QTEST_MAIN(ApplicationTest)
#include "application_qtest.moc"
