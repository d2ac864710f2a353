// The e-mail screens in the main window: the import opened over a picked file shows its rows and
// writes them; the mailing screen enables "傳送郵件" only when the subject is left holding one;
// and the member browse's "Email 作業" opens the mailing screen over the members it shows.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "mailing/email_import_view.h"
#include "mailing/mailing_screens_view.h"
#include "mailing/send_email_view.h"
#include "members/member_browse_view.h"
#include "members/member_screen_view.h"
#include "members/member_screens_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"
#include "tests/support/files.h"
#include "tests/support/program_window.h"
#include "tests/support/qt_flow.h"

using namespace go;
using namespace go::testing_support;

namespace {

// Both groups are needed in one window, because the member browse opens a screen that belongs to
// the mailing group.
void registerScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    members::registerMemberScreens(registry, program);
    mailing::registerMailingScreens(registry, program);
}

// The stored emails of c03 in table order, trailing blanks removed.
std::vector<std::string> emailsOf(const std::string& dir) {
    // Opens the table through an engine of its own, so the result is what is stored in the files
    // and not what a screen still holds in memory.
    xbase::Engine engine(FileSystem::real(), {false});
    xbase::Workspace ws(engine);
    std::vector<std::string> out;
    Status s = xbase::scanOnce(ws, dir, "c03", "", [&](const xbase::RecordView& row, uint32_t) {
        out.push_back(text::rtrim(row.raw(row.fieldIndex("email"))));
        return true;
    });
    // A read error becomes an entry in the list, so the caller's comparison fails and prints the
    // reason.
    if (!s) out.push_back("cannot read c03: " + s.message());
    return out;
}

}  // namespace

class MailingScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and cleanup() after it, so every test starts
    // with a new data directory, a new window and no scripted answers left over.
    void init() {
        m_dialogs.clear();
        QVERIFY(m_app.open(std::make_unique<DataDirectory>(), m_clock, m_dialogs, registerScreens,
                           {1024, 768}));
        xbase::Engine engine(FileSystem::real(), {false});
        xbase::Workspace ws(engine);
        auto h = ws.use(m_app.data->path(), "c03", "c03");
        QVERIFY(h.isOk());
        // Columns are indx, name, id and email. The second member has no address, so an import
        // that fills it in can be told apart from the first row, which must stay as it is.
        const std::vector<std::vector<std::string>> members = {
            {"0001", big5("王一"), "A123456789", "one@example.org"},
            {"0002", big5("李二"), "B123456789", ""}};
        for (const auto& m : members) {
            QVERIFY((*h)->appendBlank().isOk());
            QVERIFY((*h)->putText("indx", m[0]).isOk());
            QVERIFY((*h)->putText("name", m[1]).isOk());
            QVERIFY((*h)->putText("id", m[2]).isOk());
            QVERIFY((*h)->putText("email", m[3]).isOk());
            QVERIFY((*h)->putLogical("del_flag", false).isOk());
        }
    }
    void cleanup() { m_app.close(); }

    void importShowsTheFileAndWritesIt() {
        const std::string csv = m_app.data->file("in.csv");
        // The first row must find member B123456789 despite its small b, and lose the apostrophe
        // before the address. The second has an id that no member has.
        QVERIFY(writeFile(csv,
                          "email,cname,ename,id\r\n'new@example.org,,,b123456789\r\n"
                          "x@example.org,,,Z1\r\n"));
        // The picker opens while the command runs, so the answer has to be queued first.
        m_dialogs.pickNext(csv);
        m_app.window->runCommand("tr_email");
        auto* view = openScreenOf<mailing::EmailImportView>(*m_app.window);
        QVERIFY(view);
        // Both rows are shown, including the one without a matching member. Matching matters only
        // when the addresses are written.
        QCOMPARE(view->grid()->model()->rowCount(), 2);
        QCOMPARE(view->grid()->model()->headerData(0, Qt::Horizontal).toString(),
                 QString::fromUtf8("身分證號"));
        // The address is the first column of the file but the second of the grid, after the id,
        // and its apostrophe is already gone here.
        QCOMPARE(view->grid()->model()->index(0, 1).data().toString().trimmed(),
                 QString("new@example.org"));
        QCOMPARE(view->countField()->text(), QString("2"));
        // The update asks for confirmation during the click, so the answer must be waiting before
        // the mouse event is sent.
        m_dialogs.answerNext(ui::Answer::Yes);
        QTest::mouseClick(view->updateButton(), Qt::LeftButton);
        // The screen may close only after control returns to the event loop, so the check is
        // repeated until it holds or times out.
        QTRY_VERIFY(openScreenOf<mailing::EmailImportView>(*m_app.window) == nullptr);
        QCOMPARE(emailsOf(m_app.data->path()),
                 (std::vector<std::string>{"one@example.org", "new@example.org"}));
    }

    void aCancelledPickerOpensNoImport() {
        // No file is queued for the picker, which the scripted dialogs treat as a cancel. The
        // command must then end quietly, with neither a screen nor a message.
        m_app.window->runCommand("tr_email");
        QVERIFY(openScreenOf<mailing::EmailImportView>(*m_app.window) == nullptr);
        QVERIFY(m_dialogs.messages().empty());
    }

    void browseEmailWorkOpensTheMailingScreenOverItsMembers() {
        m_app.window->runCommand("member1");
        auto* member = openScreenOf<members::MemberScreenView>(*m_app.window);
        QVERIFY(member);
        // Printing from the member screen is what opens the browse, so the controller is called
        // directly to get there.
        member->controller().print();
        auto* browse = openScreenOf<members::MemberBrowseView>(*m_app.window);
        QVERIFY(browse);
        QPushButton* email = nullptr;
        // The button is found by its caption. The ampersand that marks a shortcut key is removed
        // first, and only the start is compared, so text after the caption does not matter.
        for (QPushButton* b : browse->findChildren<QPushButton*>())
            if (b->text().remove('&').startsWith(QString::fromUtf8("Email 作業"))) email = b;
        QVERIFY(email);
        QTest::mouseClick(email, Qt::LeftButton);
        auto* mail = openScreenOf<mailing::SendEmailView>(*m_app.window);
        QVERIFY(mail);

        // 傳送郵件 follows the subject when the focus leaves it.
        QVERIFY(!mail->sendButton()->isEnabled());
        focus(mail->subjectField());
        QTest::keyClicks(mail->subjectField(), "notice");
        focus(mail->textField());
        QVERIFY(mail->sendButton()->isEnabled());
        focus(mail->subjectField());
        // Selecting everything and deleting it empties the subject through real key events. The
        // button must go off again when the focus moves on, which shows that it is not merely
        // switched on once.
        QTest::keyClick(mail->subjectField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(mail->subjectField(), Qt::Key_Backspace);
        focus(mail->textField());
        QVERIFY(!mail->sendButton()->isEnabled());

        // Any existing file will do as an attachment, and the member table is always there in the
        // data directory.
        m_dialogs.pickNext(m_app.data->file("c03.dbf"));
        QTest::mouseClick(mail->chooseButton(), Qt::LeftButton);
        QCOMPARE(mail->attachmentField()->text().toStdString(), m_app.data->file("c03.dbf"));
        QTest::mouseClick(mail->endButton(), Qt::LeftButton);
        QTRY_VERIFY(openScreenOf<mailing::SendEmailView>(*m_app.window) == nullptr);
    }

private:
    data::FixedClock m_clock{{2026, 12, 21}};
    ui::ScriptedDialogs m_dialogs;
    // Declared last so that it is destroyed first: the window was given the clock and the dialogs
    // above and must not outlive them.
    ProgramWindow m_app;
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MailingScreensTest)
#include "mailing_screens_qtest.moc"
