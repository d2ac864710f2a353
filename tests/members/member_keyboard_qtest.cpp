// The habits of data entry on the member screen, driven with key presses: Enter moves on, Esc and
// 取消 revert without the field's check, Tab leaves the remarks, Ctrl+Z takes an edit back, the
// phrase list works by keyboard, Alt reaches the buttons; and a character of the installation's
// own (堃 through userchars.txt) is typed, stored as its code, read back by guildoffice-dbf and
// shown again.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <fstream>

#include "forms/list_screen_view.h"
#include "member_window_fixture.h"
#include "members/member_screen_view.h"
#include "platform/text/user_characters.h"
#include "platform/ui/qt_text.h"
#include "shell/startup.h"
#include "tests/support/run_command.h"

using namespace go;
using namespace go::testing_support;
using forms::Button;

// Qt Test runs init() before and cleanup() after each test slot, even a failed one, so no test
// relies on a window or screen left by another. The helpers at the end open the member screen, and
// the tests send events straight to its widgets. QTRY_ checks keep the event loop running until
// the condition holds, for effects such as focus changes that may arrive later.
class MemberKeyboardTest : public MemberWindowFixture {
    Q_OBJECT
private slots:
    void init() { start(); }
    void cleanup() {
        stop();
        // The mapping is installed by a free function and does not belong to the window, so an
        // empty one replaces it here. Otherwise 堃 would stay known in the tests that follow.
        text::installUserCharacters({});
    }

    void enterMovesOnAndEscCancels() {
        auto* view = openMembers();
        QVERIFY(view);
        QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
        focus(view->entry("indx"));
        QTest::keyClick(view->entry("indx"), Qt::Key_Return);
        QTRY_VERIFY(view->entry("name")->hasFocus());
        typeChinese(view->entry("name"), "王小明");
        QTest::keyClick(view->entry("name"), Qt::Key_Escape);
        QCOMPARE(view->controller().mode(), forms::Mode::Browse);
        QVERIFY(m_dialogs->messages().empty());
        // No member row was written: the edit, typed name included, was dropped without a
        // question.
        QCOMPARE(look(m_dir, "c03", "indx").live, 0u);
    }

    void cancelRunsNoCheckOfTheFieldLeft() {
        auto* view = openMembers();
        QVERIFY(view);
        // Neither value is acceptable: "nobody" has no @, and 1150230 would be 30 February of year
        // 115. The second pass can press 新增 only because the first one ended in Browse mode.
        for (const char* field : {"email", "birday"}) {
            QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
            ui::MaskedEntry* e = view->entry(field);
            focus(e);
            QTest::keyClicks(e, std::string_view(field) == "email" ? "nobody" : "1150230");
            // The click comes while the field still holds the bad value, so a check run on leaving
            // it would show up as a message below.
            QTest::mouseClick(view->button(Button::Cancel), Qt::LeftButton);
            QCOMPARE(view->controller().mode(), forms::Mode::Browse);
            QVERIFY2(m_dialogs->messages().empty(), field);
        }
    }

    void tabLeavesTheRemarksAndCtrlZTakesAnEditBack() {
        auto* view = addingIn("name");
        QVERIFY(view);
        ui::MaskedEntry* name = view->entry("name");
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, "AB");
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        // Two characters were typed and one Ctrl+Z removes only the last, so each keystroke is a
        // step of its own.
        QCOMPARE(name->text().trimmed(), QString("A"));
        // The value held by the controller has to follow the entry; otherwise a save would still
        // store the B that was taken back.
        QCOMPARE(view->controller().table().get("name").substr(0, 2), std::string("A "));
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(name->text().trimmed(), QString());

        focus(view->remarks());
        QTest::keyClicks(view->remarks(), "x");
        QTest::keyClick(view->remarks(), Qt::Key_Tab);
        QTRY_VERIFY(!view->remarks()->hasFocus());
        // A multi-line edit would by default insert a tab character. The unchanged text shows that
        // the key only moved the focus.
        QCOMPARE(view->remarks()->toPlainText(), QString("x"));
    }

    void thePhraseListWorksByKeyboard() {
        auto* view = addingIn("addr");
        QVERIFY(view);
        ui::MaskedEntry* addr = view->entry("addr");
        QTRY_VERIFY(addr->hasFocus());
        QTest::keyClick(addr, Qt::Key_F5);
        QTRY_VERIFY(view->phraseList()->hasFocus());
        const int rows = view->phraseList()->model()->rowCount();
        // The Down key needs a second row to go to. The list opens on its first row, so one press
        // gives row 1.
        QVERIFY(rows >= 2);
        QTest::keyClick(view->phraseList(), Qt::Key_Down);
        QCOMPARE(view->phraseList()->currentRow(), 1);
        const QString second = view->phraseList()->model()->index(1, 0).data().toString().trimmed();
        // Return puts the chosen phrase into the field and gives the focus back to it, without
        // moving on to the next field.
        QTest::keyClick(view->phraseList(), Qt::Key_Return);
        QTRY_VERIFY(addr->hasFocus());
        QCOMPARE(addr->text().trimmed(), second);

        // Esc in the list goes back to the field and leaves the edit open.
        QTest::keyClick(addr, Qt::Key_F5);
        QTRY_VERIFY(view->phraseList()->hasFocus());
        // In a field, Esc cancels the whole edit, so the list has to use up the key itself. Edit
        // mode and the kept phrase below show that it did.
        QTest::keyClick(view->phraseList(), Qt::Key_Escape);
        QTRY_VERIFY(addr->hasFocus());
        QVERIFY(!view->phraseList()->isVisible());
        QCOMPARE(view->controller().mode(), forms::Mode::Edit);
        QCOMPARE(addr->text().trimmed(), second);
    }

    void theCategoryListWorksByKeyboard() {
        auto* view = addingIn("bsep");
        QVERIFY(view);
        ui::MaskedEntry* category = view->entry("bsep");
        QTRY_VERIFY(category->hasFocus());
        // This list opens as soon as its field has the focus, without F5, but the focus stays in
        // the field until Down is pressed.
        QTRY_VERIFY(view->categoryList()->isVisible());
        QTest::keyClick(category, Qt::Key_Down);
        QTRY_VERIFY(view->categoryList()->hasFocus());
        QTest::keyClick(view->categoryList(), Qt::Key_Down);
        QCOMPARE(view->categoryList()->currentRow(), 1);
        // Type-ahead: the first name that begins with what is typed.
        const QString sixth =
            view->categoryList()->model()->index(5, 0).data().toString().trimmed();
        // Two characters are sent one after the other, and the match must use both together. Row 5
        // is expected, so no earlier name may begin with the same pair.
        for (const QChar c : sixth.left(2)) {
            // A Chinese character has no key code of its own, so it travels in the text of the
            // event.
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(view->categoryList(), &typed);
        }
        QCOMPARE(view->categoryList()->currentRow(), 5);
        QTest::keyClick(view->categoryList(), Qt::Key_Return);
        // Unlike the phrase list, choosing a category moves on to the next field.
        QTRY_VERIFY(view->entry("baddr")->hasFocus());
        QCOMPARE(category->text().trimmed(), sixth);
        QVERIFY(!view->categoryList()->isVisible());
    }

    void altPressesTheButtons() {
        auto* view = openMembers();
        QVERIFY(view);
        QTRY_VERIFY(view->button(Button::Append)->hasFocus());  // where an opened screen starts
        QTest::keyClick(view->button(Button::Append), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(view->controller().mode(), forms::Mode::Edit);  // a button clicks on release
        QVERIFY(view->button(Button::Cancel)->text().contains(QStringLiteral("(&C)")));
        // The key goes to the entry, not the button, so the shortcut has to work while a field has
        // the focus.
        QTest::keyClick(view->entry("indx"), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(view->controller().mode(), forms::Mode::Browse);
    }

    void aListScreenHasTheSameHabits() {
        m_window->runCommand("bsep");
        auto* view = openScreenOf<forms::ListScreenView>(*m_window);
        QVERIFY(view);
        QVERIFY(view->button(Button::Append)->text().contains(QStringLiteral("(&A)")));
        QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
        // The test does not name a field: whichever widget has the focus after 新增 is the start,
        // and Enter only has to leave it.
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first != nullptr);
        QTest::keyClick(first, Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() != first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // A disabled save button together with an enabled list shows that the edit has ended.
        QVERIFY(!view->button(Button::Save)->isEnabled());
        QVERIFY(view->list()->isEnabled());
    }

    void theButtonRowStaysPutWhenReinstatingAppears() {
        auto* view = addingIn("name");
        QVERIFY(view);
        typeChinese(view->entry("name"), "王小明");
        // The member has to be saved first, so that there is a row to modify and mark as
        // withdrawn.
        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        QVERIFY(!view->reinstateButton()->isVisible());
        // Both positions are taken while the reinstating button is hidden and compared once it
        // shows, so its place has to be reserved in the layout.
        const QRect query = view->changeQueryButton()->geometry();
        const QRect save = view->button(Button::Save)->geometry();
        QTest::mouseClick(view->button(Button::Modify), Qt::LeftButton);
        QTest::mouseClick(view->withdrawnBox(), Qt::LeftButton);
        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        QTRY_VERIFY(view->reinstateButton()->isVisible());
        QCOMPARE(view->changeQueryButton()->geometry(), query);
        QCOMPARE(view->button(Button::Save)->geometry(), save);
        // A withdrawn member is still counted and stays the current row.
        QCOMPARE(view->findChild<QLabel*>("place")->text(), QString::fromUtf8("第 1 筆 / 共 1 筆"));
    }

    void anInstallationsOwnCharacterMakesTheRoundTrip() {
        {
            std::ofstream file(m_dir + "/userchars.txt");
            file << "堃 FA40\n";
        }
        // init() started the window before the file existed, so the mapping is installed here, and
        // it has to be in place before 堃 is typed.
        shell::installUserCharacters(FileSystem::real(), m_dir, *m_dialogs);
        QVERIFY(m_dialogs->messages().empty());
        auto* view = openMembers();
        QVERIFY(view);
        QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
        focus(view->entry("name"));
        typeChinese(view->entry("name"), "林堃一");
        QVERIFY(m_dialogs->messages().empty());
        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        QVERIFY(m_dialogs->messages().empty());
        QCOMPARE(view->controller().mode(), forms::Mode::Browse);

        // Stored as the code of the mapping, between the Big5 codes of 林 and 一.
        const std::string stored = look(m_dir, "c03", "name").first;
        QCOMPARE(stored, big5("林") + "\xFA\x40" + big5("一"));
        // guildoffice-dbf reads the same bytes, and with the mapping beside the table shows the
        // character.
        const CommandResult dump =
            runCommand(quoted(GO_DBF_TOOL) + " dump " + quoted(m_dir + "/c03.dbf"));
        QCOMPARE(dump.exitCode, 0);
        QVERIFY2(dump.output.find("林堃一") != std::string::npos, dump.output.c_str());
        // The stored bytes in hexadecimal: 林 is AA4C, 堃 is FA40 from the mapping, and 一 is A440.
        QVERIFY2(QString::fromStdString(dump.output).contains("aa4cfa40a440", Qt::CaseInsensitive),
                 dump.output.c_str());
        // And shown again from the file by a screen opened afresh.
        QPointer<members::MemberScreenView> closing(view);
        view->leave();
        // Waits until the old screen is destroyed, which clears the QPointer. Otherwise
        // openMembers() could find the old view, whose entry need not have been read from the
        // file.
        QTRY_VERIFY(closing.isNull());
        view = openMembers();
        QVERIFY(view);
        QCOMPARE(view->entry("name")->text().trimmed(), QString::fromUtf8("林堃一"));
    }

private:
    // The member screen after 新增, with the focus put on `field`.
    members::MemberScreenView* addingIn(const char* field) {
        members::MemberScreenView* view = openMembers();
        // QVERIFY returns without a value and cannot be used in a function that returns one, so a
        // null pointer is passed on and the caller checks it.
        if (view == nullptr) return nullptr;
        QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
        view->entry(field)->setFocus(Qt::TabFocusReason);
        return view;
    }
    members::MemberScreenView* openMembers() {
        m_window->runCommand("member1");
        return openScreenOf<members::MemberScreenView>(*m_window);
    }
};

// The class with Q_OBJECT stands in this source file, so the code generated by moc has to be
// included after it.
QTEST_MAIN(MemberKeyboardTest)
#include "member_keyboard_qtest.moc"
