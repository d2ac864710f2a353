// Leaving the program while the member screen edits: after "您確定要離開本系統嗎?" the edit is
// saved (with the screen's checks), discarded, or gone back to; a refused save keeps the program
// open on the screen; a session shutdown closes without asking.
#include <QPushButton>

#include "member_window_fixture.h"
#include "members/member_screen_view.h"

using namespace go;
using namespace go::testing_support;
using forms::Button;

class MemberExitTest : public MemberWindowFixture {
    Q_OBJECT
private slots:
    void init() {
        start();
        m_window->runCommand("member1");
        m_view = openScreenOf<members::MemberScreenView>(*m_window);
        QVERIFY(m_view);
        QTest::mouseClick(m_view->button(Button::Append), Qt::LeftButton);
        focus(m_view->entry("name"));
        typeChinese(m_view->entry("name"), "王小明");
    }
    void cleanup() { stop(); }

    void aRefusedSaveKeepsTheProgramOpenOnTheScreen() {
        m_view->entry("name")->selectAll();
        QTest::keyClick(m_view->entry("name"), Qt::Key_Delete);
        m_dialogs->answerNext(ui::Answer::Yes);  // leave the program
        m_dialogs->answerNext(ui::Answer::Yes);  // save first
        m_window->runCommand("exit");
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->exitConfirmed());
        QCOMPARE(m_dialogs->messages().back().text, std::string("姓名空白,請重新輸入!"));
        QCOMPARE(m_view->controller().mode(), forms::Mode::Edit);
        QTRY_VERIFY(m_view->entry("name")->hasFocus());
    }

    void saveOrDiscardThenClose() {
        QFETCH(int, answer);
        QFETCH(unsigned, members);
        m_dialogs->answerNext(ui::Answer::Yes);
        m_dialogs->answerNext(static_cast<ui::Answer>(answer));
        m_window->close();  // the close box
        QVERIFY(m_window->exitConfirmed());
        QCOMPARE(m_dialogs->messages().size(), size_t(2));
        QCOMPARE(look(m_dir, "c03", "indx").live, members);
    }
    void saveOrDiscardThenClose_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<unsigned>("members");
        QTest::newRow("save") << static_cast<int>(ui::Answer::Yes) << 1u;
        QTest::newRow("discard") << static_cast<int>(ui::Answer::No) << 0u;
    }

    void goingBackKeepsTheEdit() {
        m_dialogs->answerNext(ui::Answer::Yes);
        m_dialogs->answerNext(ui::Answer::Cancel);
        m_window->close();
        QVERIFY(!m_window->exitConfirmed());
        QCOMPARE(m_view->controller().mode(), forms::Mode::Edit);
        QCOMPARE(look(m_dir, "c03", "indx").live, 0u);
    }

    void aSessionShutdownClosesWithoutAsking() {
        m_window->sessionEnding();  // what the session manager's request runs
        m_window->close();
        QVERIFY(m_window->exitConfirmed());
        QVERIFY(m_dialogs->messages().empty());
    }

private:
    members::MemberScreenView* m_view = nullptr;
};

QTEST_MAIN(MemberExitTest)
#include "member_exit_qtest.moc"
