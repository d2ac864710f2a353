// The member, business-category and phrase-library screens opened from their menu ids on a fresh
// data directory, each driven through one add, save, modify and delete with the widgets, and
// checked in the files through an engine of their own.
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "forms/list_screen_view.h"
#include "member_window_fixture.h"
#include "members/member_screen_view.h"
#include "members/member_screens_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/main_window_view.h"
#include "shell/settings_files.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/qt_flow.h"
#include "utilities/utility_screens_view.h"

using namespace go;
using namespace go::testing_support;
using forms::Button;

// QtTest runs init before and cleanup after each test slot, so every slot starts from its own new
// window and can count on an empty member register. The slots act through clicks and keys, then
// use look to read a table back: its live count and the first value of one field. A queued dialog
// answer has to be in place before the click or key that raises the question.
class MemberScreensTest : public MemberWindowFixture {
    Q_OBJECT
private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    void memberAddSaveModifyDelete() {
        m_window->runCommand("member1");
        auto* view = openScreenOf<members::MemberScreenView>(*m_window);
        QVERIFY(view);
        m_window->runCommand("member1");  // once more: the open screen comes to the front
        QCOMPARE(m_window->workArea()->subWindowList().size(), 1);
        // Running the same menu id again must neither open a second subwindow nor raise a message.
        QVERIFY(m_dialogs->messages().empty());
        QVERIFY(!view->button(Button::Modify)->isEnabled());  // no member yet
        QVERIFY(view->changeQueryButton()->isEnabled());

        QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
        QTRY_VERIFY(view->entry("inday")->hasFocus());
        // The joining date comes filled in, with the year counted from 1911: 115 stands for 2026.
        // The number is the first one, 0001, because the register is still empty.
        QCOMPARE(view->entry("inday")->text(), QString("115/12/21"));
        QCOMPARE(view->entry("indx")->text(), QString("0001"));
        QVERIFY(!view->withdrawnBox()->isVisible());
        QVERIFY(!view->routeEntry()->isVisible());  // not a Chinese-medicine association
        // The clipboard menu on the four address and name fields only.
        for (const char* f : {"addr", "idaddr", "bname", "baddr"})
            QCOMPARE(view->entry(f)->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(view->entry("name")->contextMenuPolicy(), Qt::NoContextMenu);
        // Only fields that take Chinese text switch the input method on; the mail address keeps it
        // off.
        QVERIFY(view->entry("name")->inputMethodOn());
        QVERIFY(!view->entry("email")->inputMethodOn());

        focus(view->entry("name"));
        typeChinese(view->entry("name"), "王小明");

        // F5 in 通訊地址: the phrase list takes the focus; a click types the phrase.
        focus(view->entry("addr"));
        QTest::keyClick(view->entry("addr"), Qt::Key_F5);
        QTRY_VERIFY(view->phraseList()->isVisible());
        const int phrases = view->phraseList()->model()->rowCount();
        // The list must have a row, because the next lines read phrases()[0] and click row 0.
        QVERIFY(phrases > 0);
        // The stored phrase is trimmed before the comparison, since the address is expected to
        // hold it without outer blanks. It is Big5, so it is decoded to compare with the widget's
        // text.
        const std::string phrase = text::trim(view->controller().phraseList().phrases()[0]);
        clickRow(view->phraseList(), 0);
        QVERIFY(!view->phraseList()->isVisible());
        QTRY_VERIFY(view->entry("addr")->hasFocus());
        QCOMPARE(view->entry("addr")->text(), ui::fromBig5(phrase));

        // 業別 shows the category list; a click fills it in and moves on to 執業地址.
        focus(view->entry("bsep"));
        QTRY_VERIFY(view->categoryList()->isVisible());
        // Rows count from 0, so this picks the second category, 開業健保.
        clickRow(view->categoryList(), 1);
        QVERIFY(!view->categoryList()->isVisible());
        QCOMPARE(view->entry("bsep")->text(), QString::fromUtf8("開業健保"));
        QTRY_VERIFY(view->entry("baddr")->hasFocus());
        typeChinese(view->entry("baddr"), "台北市中山路1號");

        // F2 in 畢業學校.
        focus(view->entry("grad"));
        QTest::keyClick(view->entry("grad"), Qt::Key_F2);
        QCOMPARE(view->entry("grad")->text(), QString::fromUtf8("嘉南藥理科技大學"));

        // A paid year is written at once, before the member is saved.
        focus(view->yearEntry());
        QTest::keyClicks(view->yearEntry(), "115");
        QTest::keyClick(view->yearEntry(), Qt::Key_Return);
        QCOMPARE(look(m_dir, "f03", "year").live, 1u);
        QCOMPARE(view->feeList()->count(), 1);
        // The year box empties itself after Return, ready for the next year. The text is trimmed
        // first, so blanks left in the box also count as empty.
        QVERIFY(view->yearEntry()->text().trimmed().isEmpty());

        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        QVERIFY(m_dialogs->messages().empty());
        TableLook saved = look(m_dir, "c03", "name");
        QCOMPARE(saved.live, 1u);
        QCOMPARE(saved.first, big5("王小明"));
        // Modify was disabled while there was no member; the saved one is now the current member,
        // so it can be changed without being looked up.
        QVERIFY(view->button(Button::Modify)->isEnabled());

        // Modify: withdraw the member and change the practice address.
        QTest::mouseClick(view->button(Button::Modify), Qt::LeftButton);
        QTRY_VERIFY(view->entry("indx")->hasFocus());
        QVERIFY(view->withdrawnBox()->isVisible());
        QVERIFY(view->withdrawnBox()->isEnabled());
        QTest::mouseClick(view->withdrawnBox(), Qt::LeftButton);
        QVERIFY(view->withdrawalGroup()->isVisible());
        // Ticking the box shows the withdrawal group and fills in its date with the same day that
        // the joining date got.
        QCOMPARE(view->entry("del_date")->text(), QString("115/12/21"));
        focus(view->entry("baddr"));
        // End puts the caret behind the old address, so the typed 樓 is added to it. The old and
        // new values then differ by one character, which tells the member table and the change log
        // apart below.
        QTest::keyClick(view->entry("baddr"), Qt::Key_End);
        typeChinese(view->entry("baddr"), "樓");
        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        QVERIFY(m_dialogs->messages().empty());
        QCOMPARE(look(m_dir, "c03", "del_flag").first, std::string("T"));
        QCOMPARE(look(m_dir, "c03", "baddr").first, big5("台北市中山路1號樓"));  // the new value
        QCOMPARE(look(m_dir, "c03", "del_date").first, std::string("115/12/21"));
        const TableLook log = look(m_dir, "c03bak", "baddr");
        // One log row after two saves: adding the member wrote none, only the change did. A row
        // for the add as well would make this 2.
        QCOMPARE(log.live, 1u);
        QCOMPARE(log.first, big5("台北市中山路1號"));  // the address before the change
        QVERIFY(view->reinstateButton()->isVisible());
        // Once the withdrawal is saved, the box can no longer be unticked; the reinstate button
        // appears in its place as the way back.
        QVERIFY(!view->withdrawnBox()->isEnabled());

        // Delete: the member goes, its paid year stays.
        m_dialogs->answerNext(ui::Answer::Yes);
        QTest::mouseClick(view->button(Button::Delete), Qt::LeftButton);
        QCOMPARE(m_dialogs->messages().back().text, std::string("您確定要[永久]刪除此筆記錄?"));
        QCOMPARE(look(m_dir, "c03", "indx").live, 0u);
        QCOMPARE(look(m_dir, "f03", "year").live, 1u);
        // The only member is gone, so the screen is back to the state it opened in, with nothing
        // to modify or reinstate.
        QVERIFY(!view->button(Button::Modify)->isEnabled());
        QVERIFY(!view->reinstateButton()->isVisible());
    }

    void qualificationRouteAndFeeYearDelete() {
        {  // the current association becomes one of Chinese-medicine physicians
            // The block closes this engine and its workspace before the screen is opened, so the
            // screen starts with the new name already in the file. Row buffering holds the changed
            // field until write() puts it there.
            xbase::Engine engine(FileSystem::real(), {false});
            xbase::Workspace ws(engine);
            auto h = ws.use(m_dir, "citem1", "c");
            QVERIFY(h.isOk());
            QVERIFY((*h)->setBuffering(xbase::Buffering::Row).isOk());
            QVERIFY((*h)->gotoRecno(1).isOk());
            QVERIFY((*h)->putText("item_name", big5("中醫師公會台北市分會")).isOk());
            QVERIFY((*h)->write().isOk());
        }
        m_window->runCommand("member1");
        auto* view = openScreenOf<members::MemberScreenView>(*m_window);
        QVERIFY(view);
        QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
        // The same entry stayed hidden in the first test; only the association's name differs
        // here.
        QVERIFY(view->routeEntry()->isVisible());
        focus(view->routeEntry());
        QTRY_VERIFY(view->routeList()->isVisible());
        clickRow(view->routeList(), 1);
        QCOMPARE(view->routeEntry()->text(), QString::fromUtf8("僑檢及格"));
        // Picking a route fills its field, hides the list and moves on, as picking a business
        // category does.
        QTRY_VERIFY(view->entry("gridna")->hasFocus());
        QVERIFY(!view->routeList()->isVisible());

        // Two paid years; Del removes the selected one after its question.
        m_dialogs->answerNext(ui::Answer::Yes);  // 114 is before the joining year 115: passed
        for (const char* year : {"114", "115"}) {
            focus(view->yearEntry());
            QTest::keyClicks(view->yearEntry(), year);
            QTest::keyClick(view->yearEntry(), Qt::Key_Return);
        }
        QCOMPARE(view->feeList()->count(), 2);
        focus(view->feeList(),
              Qt::MouseFocusReason);  // by keyboard the empty 年度 moves on to 儲存
        // Row 1 is 114 although it was typed first, so 115 stands above it. The question below
        // names the year and proves which row was selected.
        view->feeList()->setCurrentRow(1);
        m_dialogs->answerNext(ui::Answer::Yes);
        QTest::keyClick(view->feeList(), Qt::Key_Delete);
        QCOMPARE(m_dialogs->messages().back().text, std::string("您確定要刪除 [ 114 ] 繳納年度！"));
        QCOMPARE(view->feeList()->count(), 1);
        QCOMPARE(look(m_dir, "f03", "year").first, std::string("115"));
        QTRY_VERIFY(view->yearEntry()->hasFocus());

        // Cancelling the new member takes its paid years with it.
        QTest::mouseClick(view->button(Button::Cancel), Qt::LeftButton);
        // Paid years reach the file as they are typed, before the member has a record. Cancel
        // therefore has to delete the remaining 115 itself, or it would be left without a member.
        QCOMPARE(look(m_dir, "f03", "year").live, 0u);
        QCOMPARE(look(m_dir, "c03", "indx").live, 0u);
    }

    void remarksTakeLinesAndPhrasesAtTheCaret() {
        m_window->runCommand("member1");
        auto* view = openScreenOf<members::MemberScreenView>(*m_window);
        QVERIFY(view);
        QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
        focus(view->entry("name"));
        typeChinese(view->entry("name"), "王小明");
        ui::MemoEntry* memo = view->remarks();
        focus(memo);
        typeChinese(memo, "第一行");
        QTest::keyClick(memo, Qt::Key_Return);  // a new line, not the next field
        QVERIFY(memo->hasFocus());
        typeChinese(memo, "第二行");

        // F5 at the start of the second line types the phrase there.
        QTest::keyClick(memo, Qt::Key_Home);
        QTest::keyClick(memo, Qt::Key_F5);
        QTRY_VERIFY(view->phraseList()->isVisible());
        const std::string phrase = text::trim(view->controller().phraseList().phrases()[0]);
        clickRow(view->phraseList(), 0);
        QTRY_VERIFY(memo->hasFocus());
        // The stored value uses CR LF for the line break that Return made.
        const std::string expected = big5("第一行\r\n") + phrase + big5("第二行");
        QCOMPARE(memo->storedValue(), expected);
        // The caret is counted in decoded characters of the stored text, CR and LF included: 3 for
        // 第一行, 2 for the line break, then the length of the phrase. It stands right after the
        // phrase, so typing would go on from there.
        QCOMPARE(memo->storedCaret(), text::decode(big5("第一行\r\n") + phrase).size());

        // Return makes a new line here, so Tab is the key that leaves the memo.
        QTest::keyClick(memo, Qt::Key_Tab);
        QTRY_VERIFY(!memo->hasFocus());
        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        QVERIFY(m_dialogs->messages().empty());
        QCOMPARE(look(m_dir, "c03", "mem1").first, expected);
    }

    void remarksKeepTheirBytesUnlessChanged() {
        // Bytes the screen cannot show as they are: a code without a character, a lone LF.
        const std::string odd = "\xA3\xC0" + big5("備註\n第二行\r\n");
        {
            // The record is written straight to the table, because typing in the screen could not
            // produce these bytes.
            xbase::Engine engine(FileSystem::real(), {false});
            xbase::Workspace ws(engine);
            auto h = ws.use(m_dir, "c03", "c");
            QVERIFY(h.isOk());
            QVERIFY((*h)->setBuffering(xbase::Buffering::Row).isOk());
            QVERIFY((*h)->appendBlank().isOk());
            QVERIFY((*h)->putText("indx", "0001").isOk());
            QVERIFY((*h)->putText("name", big5("王小明")).isOk());
            QVERIFY((*h)->putText("mem1", odd).isOk());
            QVERIFY((*h)->write().isOk());
        }
        m_window->runCommand("member1");
        auto* view = openScreenOf<members::MemberScreenView>(*m_window);
        QVERIFY(view);
        ui::MemoEntry* memo = view->remarks();
        // The two-byte code shows as one replacement character, and the lone LF and the CR LF both
        // show as a plain line break. The shown text alone can therefore not give the stored bytes
        // back.
        QCOMPARE(memo->toPlainText(), QString::fromUtf8("\uFFFD備註\n第二行\n"));

        // A character typed and taken back, and a change elsewhere, leave the memo's bytes.
        QTest::mouseClick(view->button(Button::Modify), Qt::LeftButton);
        focus(memo);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo, "x");
        QTest::keyClick(memo, Qt::Key_Backspace);
        // Changing another field gives the save something to write, so the memo is tested in a
        // record that really is written again.
        focus(view->entry("oname1"));
        typeChinese(view->entry("oname1"), "理事");
        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        QVERIFY(m_dialogs->messages().empty());
        QCOMPARE(look(m_dir, "c03", "oname1").first, big5("理事"));
        QCOMPARE(look(m_dir, "c03", "mem1").first, odd);

        // A real change writes the shown text with CR LF line ends.
        QTest::mouseClick(view->button(Button::Modify), Qt::LeftButton);
        focus(memo);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        typeChinese(memo, "完");
        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        // Now the whole memo is rebuilt from what was shown: the replacement character becomes
        // "?", the lone LF becomes CR LF, and 完 follows the last line break. The original code is
        // lost at this point.
        QCOMPARE(look(m_dir, "c03", "mem1").first, "?" + big5("備註\r\n第二行\r\n完"));
    }

    void categoryAddSaveModifyDelete() {
        m_window->runCommand("bsep");
        auto* view = openScreenOf<forms::ListScreenView>(*m_window);
        QVERIFY(view);
        QCOMPARE(view->screenId(), QString("bsep"));
        const int before = view->list()->count();
        QVERIFY(before > 0);
        listCycle(view, "bsep", "bsep_no", "16", "bsep", "藥妝店", "藥妝");
        // The list is back at its old count, and the table must agree: the deleted category no
        // longer counts as live.
        QCOMPARE(static_cast<int>(look(m_dir, "bsep", "bsep").live), before);
    }

    void phraseAddSaveModifyDelete() {
        m_window->runCommand("sentence");
        auto* view = openScreenOf<forms::ListScreenView>(*m_window);
        QVERIFY(view);
        QCOMPARE(view->screenId(), QString("sentence"));
        const int before = view->list()->count();
        // Phrases have no code field, so both code arguments are null and the cycle types the
        // phrase only.
        listCycle(view, "sentence", nullptr, nullptr, "sentence", "高雄市政府衛生局",
                  "高雄市衛生局");
        QCOMPARE(static_cast<int>(look(m_dir, "sentence", "sentence").live), before);
    }

private:
    // 新增, type, 儲存, check the file, 修改, retype, 儲存, 刪除 on a list screen.
    void listCycle(forms::ListScreenView* view, const char* table, const char* codeField,
                   const char* code, const char* nameField, const char* name, const char* renamed) {
        // Every count below is measured against this one, so the cycle works on a table that
        // already has rows. It expects one list row for each live record and leaves the count as
        // it found it.
        const int before = view->list()->count();
        QTest::mouseClick(view->button(Button::Append), Qt::LeftButton);
        // The list is locked during an edit, so the selection cannot move to another record before
        // the save.
        QVERIFY(!view->list()->isEnabled());
        if (codeField != nullptr) {
            focus(view->entry(codeField));
            QTest::keyClicks(view->entry(codeField), code);
        }
        focus(view->entry(nameField));
        typeChinese(view->entry(nameField), name);
        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        QVERIFY(m_dialogs->messages().empty());
        QCOMPARE(view->list()->count(), before + 1);
        QCOMPARE(static_cast<int>(look(m_dir, table, nameField).live), before + 1);

        QTest::mouseClick(view->button(Button::Modify), Qt::LeftButton);
        ui::MaskedEntry* e = view->entry(nameField);
        focus(e);
        // The old name is cleared first, so that the new one replaces it and is not typed into it.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        typeChinese(e, renamed);
        QTest::mouseClick(view->button(Button::Save), Qt::LeftButton);
        QVERIFY(m_dialogs->messages().empty());
        // The changed record must still be selected after the save, since Delete below acts on it.
        // Only the end of the row is compared, which allows for other text before the name, such
        // as a code.
        const int current = view->list()->currentRow();
        QVERIFY(current >= 0);
        QVERIFY(view->list()->item(current)->text().endsWith(QString::fromUtf8(renamed)));

        m_dialogs->answerNext(ui::Answer::Yes);
        QTest::mouseClick(view->button(Button::Delete), Qt::LeftButton);
        QCOMPARE(view->list()->count(), before);
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(MemberScreensTest)
#include "member_screens_qtest.moc"
