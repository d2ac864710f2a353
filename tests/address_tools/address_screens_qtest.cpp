// The views of the clean-ups: the replacement screen typed into and confirmed closes after the
// change, and the review grid writes a row when the user moves off it and refuses a text longer
// than its field.

#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "address_tools/address_screens_view.h"
#include "address_tools/replace_screen_view.h"
#include "address_tools/review_rows.h"
#include "members/member_screens_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/review_grid_dialog.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/workspace.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/program_window.h"
#include "tests/support/qt_flow.h"
#include "tests/support/temp_dir.h"

namespace go::address_tools::test {

using testing_support::big5;

// Drives the real widgets over table files in a temporary data directory. The checks look at the
// rows in the table as well as at what the widgets show, because a buffered edit can be visible
// without being written.
class AddressScreensQTest : public QObject {
    Q_OBJECT

    // Members with these mailing addresses in a fresh data directory.
    static void addAddresses(xbase::Engine& engine, const std::string& dir,
                             const std::vector<const char*>& addresses) {
        // The workspace ends with this helper and closes c03, so the screen under test finds the
        // table free. A failing QVERIFY leaves only this helper, and the calling test goes on.
        xbase::Workspace ws(engine);
        Result<xbase::Handle*> h = ws.use(dir, "c03");
        QVERIFY(h.isOk());
        int n = 0;
        for (const char* a : addresses) {
            QVERIFY((*h)->appendBlank().isOk());
            // The numbers run 0001, 0002 and so on. The fixed zeros give four characters up to the
            // ninth member.
            QVERIFY((*h)->putText("indx", "000" + std::to_string(++n)).isOk());
            QVERIFY((*h)->putText("addr", big5(a)).isOk());
            QVERIFY((*h)->write().isOk());
        }
    }

    // The written mailing address of row `recno`, whatever a handle holds in its buffer.
    static std::string committedAddr(const xbase::Table& table, uint32_t recno) {
        // Raw field bytes are padded with blanks to the field's width; they are trimmed so that
        // they compare with the plain text.
        return text::rtrim(table.view(recno).raw(table.fieldIndex("addr")));
    }

private slots:
    void replaceScreenConfirms() {
        testing_support::DataDirectory data;
        QVERIFY2(data.ok(), data.message().c_str());
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        addAddresses(engine, data.path(), {"220台北縣板橋市文化路1號"});
        testing_support::TempDir backups;
        const data::FixedClock clock({2026, 12, 22});
        ui::ScriptedDialogs dialogs;
        // The answers are used in the order they are queued: Yes to the question, then No to the
        // backup.
        dialogs.answerNext(ui::Answer::Yes);
        dialogs.answerNext(ui::Answer::No);
        CleanupContext context{engine, data.path(), clock, dialogs, {}, backups.path()};
        ReplaceScreenView view(std::make_unique<ReplaceScreen>(ReplaceKind::Address, context));
        // The spy has to be connected before the click, since it counts only signals sent after
        // that.
        QSignalSpy left(&view, &ui::ScreenWindow::left);
        view.show();
        QCOMPARE(view.windowTitle(), QString::fromUtf8("地址名稱替換更新(變更)作業"));
        QVERIFY(view.oldEntry()->inputMethodOn());
        testing_support::focus(view.oldEntry());
        testing_support::typeChinese(view.oldEntry(), "台北縣");
        testing_support::focus(view.newEntry());
        testing_support::typeChinese(view.newEntry(), "新北市");
        QTest::mouseClick(view.confirmButton(), Qt::LeftButton);
        QCOMPARE(left.count(), 1);
        xbase::Workspace ws(engine);
        Result<xbase::Handle*> h = ws.use(data.path(), "c03");
        QVERIFY(h.isOk());
        // The leading 220 stays, and only the three characters of the old name are replaced.
        QCOMPARE(committedAddr((*h)->table(), 1), big5("220新北市板橋市文化路1號"));
        QCOMPARE(dialogs.messages().back().text, std::string("更新完成\n共更新 1 筆資料"));
    }

    // In the program, the member screen holds the member table: the replacement is refused,
    // naming that screen, and goes through once it is closed.
    void refusedWhileTheMemberScreenIsOpen() {
        ui::ScriptedDialogs dialogs;
        const data::FixedClock clock({2026, 12, 22});
        testing_support::ProgramWindow app;
        // Both screen groups are registered in one program, so the member screen and the
        // replacement screen share one engine and can get in each other's way.
        QVERIFY(app.open(std::make_unique<testing_support::DataDirectory>(), clock, dialogs,
                         [](forms::ScreenRegistry& registry, forms::Program& program) {
                             members::registerMemberScreens(registry, program);
                             registerAddressTools(registry, program);
                         },
                         {1024, 768}));
        // Rows are added before the member screen opens, through the program's own engine. The
        // helper has let go of the table by the time member1 wants it.
        addAddresses(app.program->engine, app.data->path(), {"220台北縣板橋市文化路1號"});
        app.window->runCommand("member1");
        QString memberTitle;
        // The title is read from the open window, because the refusal expected below has to quote
        // it.
        for (QMdiSubWindow* sub : app.window->workArea()->subWindowList())
            if (auto* s = qobject_cast<ui::ScreenWindow*>(sub->widget()))
                if (s->screenId() == QLatin1String("member1")) memberTitle = s->windowTitle();
        QVERIFY(!memberTitle.isEmpty());
        app.window->runCommand("addr_modi");
        auto* view = testing_support::openScreenOf<ReplaceScreenView>(*app.window);
        QVERIFY(view);
        testing_support::focus(view->oldEntry());
        testing_support::typeChinese(view->oldEntry(), "台北縣");
        testing_support::focus(view->newEntry());
        testing_support::typeChinese(view->newEntry(), "新北市");
        // One answer is queued for the refused attempt; the attempt that goes through below gets
        // two.
        dialogs.answerNext(ui::Answer::Yes);
        QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(dialogs.messages().back().text),
                 QString::fromUtf8("會員資料檔 c03 正由「") + memberTitle +
                     QString::fromUtf8("」使用中，請先關閉該畫面再執行本作業。"));
        // The same view must still be open after the refusal. The second attempt relies on the
        // texts already typed into it.
        QVERIFY(testing_support::openScreenOf<ReplaceScreenView>(*app.window) == view);

        // subWindowList returns a list of its own, so windows leaving during the loop do not
        // disturb it.
        for (QMdiSubWindow* sub : app.window->workArea()->subWindowList())
            if (auto* s = qobject_cast<ui::ScreenWindow*>(sub->widget()))
                if (s->screenId() == QLatin1String("member1")) s->leave();
        // The member table may be let go only after control returns to the event loop, so this
        // polls until its alias is gone. Confirming earlier could be refused again.
        QTRY_VERIFY(app.program->mainWorkspace.find("member") == nullptr);
        dialogs.answerNext(ui::Answer::Yes);
        dialogs.answerNext(ui::Answer::No);
        QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
        QCOMPARE(dialogs.messages().back().text, std::string("更新完成\n共更新 1 筆資料"));
        app.close();
    }

    void reviewGridWritesOnLeavingARow() {
        testing_support::DataDirectory data;
        QVERIFY2(data.ok(), data.message().c_str());
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        addAddresses(engine, data.path(), {"台北市大安路3號", "台北市信義路4號"});
        ui::ScriptedDialogs dialogs;
        xbase::Workspace ws(engine);
        Result<xbase::Handle*> h = ws.use(data.path(), "c03", "member", xbase::Use::Exclusive);
        QVERIFY(h.isOk());
        // With row buffering an edit stays in the handle until the row is written, which the
        // checks before and after the row change depend on.
        QVERIFY((*h)->setBuffering(xbase::Buffering::Row).isOk());
        // The record numbers 1 and 2 become grid rows 0 and 1. The member number is shown
        // read-only and the address can be edited.
        ReviewRows rows(**h, {{"indx", "會員編號", false}, {"addr", "通訊地址", true}}, {1, 2},
                        dialogs);
        ui::ReviewGridDialog dialog(QStringLiteral("review"), rows);
        dialog.show();
        QAbstractItemModel* model = dialog.grid()->model();
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);

        // Row 0 is made current first, so that the later move to row 1 counts as leaving it.
        dialog.grid()->setCurrentIndex(model->index(0, 1));
        QVERIFY(model->setData(model->index(0, 1), QString::fromUtf8("台北市10600大安路3號")));
        // Buffered, not yet written.
        QCOMPARE(committedAddr((*h)->table(), 1), big5("台北市大安路3號"));
        QCOMPARE(model->data(model->index(0, 1)).toString(),
                 QString::fromUtf8("台北市10600大安路3號"));
        // Moving to the other row is what writes the first one; nothing else is called in between.
        dialog.grid()->setCurrentIndex(model->index(1, 1));
        QCOMPARE(committedAddr((*h)->table(), 1), big5("台北市10600大安路3號"));

        // The address field holds 50 bytes, so 51 digits are one too many and setData has to
        // refuse them.
        QVERIFY(!model->setData(model->index(1, 1), QString(51, QLatin1Char('9'))));
        // The refusal is the only message so far, so the accepted edit and its write showed none.
        QCOMPARE(dialogs.messages().size(), size_t{1});
        QCOMPARE(committedAddr((*h)->table(), 2), big5("台北市信義路4號"));
        // An edit thrown away before it was written.
        QVERIFY(model->setData(model->index(1, 1), QString::fromUtf8("台北市11000信義路4號")));
        // Reverting drops the buffered text, and the model shows the stored address again.
        dialog.revertRow();
        QCOMPARE(model->data(model->index(1, 1)).toString(), QString::fromUtf8("台北市信義路4號"));
        // Nothing is pending after the revert, so accepting must close the dialog and leave row 2
        // as it was.
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(committedAddr((*h)->table(), 2), big5("台北市信義路4號"));
    }
};

}  // namespace go::address_tools::test

// Supplies main and runs the private slots as tests. The moc file has to be included because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(go::address_tools::test::AddressScreensQTest)
#include "address_screens_qtest.moc"
