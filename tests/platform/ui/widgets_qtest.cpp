/*
 * Drives the Qt widgets with simulated keys, input-method text, clipboard commands and button
 * clicks, and compares what they show with what they store or return. Modal boxes block the test
 * that opens them, so a single-shot timer is set first and its callback answers from inside the
 * box's own event loop. The clipboard is shared by the whole application, so each test that reads
 * it first puts it into a known state.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "platform/text/cp950.h"
#include "platform/ui/clipboard_menu.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/password_box.h"
#include "platform/ui/pick_list.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/screen_window.h"
#include "platform/ui/table_model.h"

using namespace go::ui;

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void maskedEntryTypesThroughTheMask();
    void maskedEntryTakesCommittedChineseUpToTheByteLimit();
    void maskedEntryKeepsAnUneditedValue();
    void maskedEntryInputMethodPerField();
    void maskedEntryPasteAndCutGoThroughTheMask();
    void passwordBoxEchoesXAndUpperCases();
    void messageBoxHasTextCaptionIconAndDefault_data();
    void messageBoxHasTextCaptionIconAndDefault();
    void messageBoxReturnsThePressedButton();
    void passwordPromptHidesWhatIsTypedAndCancels();
    void fileFilterListsBothCases();
    void tableModelPassesTheModelTester();
    void clipboardMenuHasThreeEntriesInOrder();
    void screenWindowHasNoCloseBoxAndLeavesOnlyByItsButton();
    void pickListShowsBesideTheField();
};

// The mask refuses the a, and the seven digits flow around the slashes. Backspace then blanks the
// last digit without shortening the value, which keeps its nine bytes.
void WidgetsTest::maskedEntryTypesThroughTheMask() {
    MaskedEntry date(EntryMask("999/99/99"));
    date.show();
    QSignalSpy edited(&date, &MaskedEntry::valueEdited);
    QTest::keyClicks(&date, "11a30205");
    QCOMPARE(date.text(), QStringLiteral("113/02/05"));
    QCOMPARE(QByteArray::fromStdString(date.storedValue()), QByteArray("113/02/05"));
    QVERIFY(edited.count() > 0);
    QTest::keyClick(&date, Qt::Key_Backspace);
    QCOMPARE(QByteArray::fromStdString(date.storedValue()), QByteArray("113/02/0 "));
}

// The commit holds seven characters, 14 bytes, for a field of 12. The first six are taken and the
// seventh is dropped; a commit that is too long is not refused as a whole.
void WidgetsTest::maskedEntryTakesCommittedChineseUpToTheByteLimit() {
    MaskedEntry name(EntryMask::text(12));
    name.setInputMethodOn(true);
    name.show();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("王小明李四張三"));
    QApplication::sendEvent(&name, &commit);
    QCOMPARE(name.text(), QStringLiteral("王小明李四張"));
    QCOMPARE(name.storedValue(), go::text::encodeFromUtf8("王小明李四張"));
}

// Moving the caret is not an edit, so the code without a character keeps its bytes instead of
// becoming "?".
void WidgetsTest::maskedEntryKeepsAnUneditedValue() {
    MaskedEntry field(EntryMask::text(6));
    const std::string odd =
        "\xA3\xC0"
        "ab  ";  // 0xA3C0 has no Unicode character
    field.setStoredValue(odd);
    QTest::keyClick(&field, Qt::Key_End);
    QCOMPARE(QByteArray::fromStdString(field.storedValue()), QByteArray::fromStdString(odd));
}

// Only name has its input method switched on. The phone field is left as constructed, which shows
// that the input method is off until asked for and that such a field prefers Latin input.
void WidgetsTest::maskedEntryInputMethodPerField() {
    MaskedEntry name(EntryMask::text(10));
    MaskedEntry phone(EntryMask("(99)9999-9999"));
    name.setInputMethodOn(true);
    QVERIFY(name.testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(name.inputMethodHints(), Qt::ImhNone);
    QVERIFY(!phone.testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(phone.inputMethodHints() & Qt::ImhPreferLatin);
}

// Pasted text passes the mask one character at a time, so the letters of 1x2y3 fall out and 123
// remains. After 12 is cut the 3 moves to the front, because this mask has no literals to hold the
// digits in place.
void WidgetsTest::maskedEntryPasteAndCutGoThroughTheMask() {
    MaskedEntry digits(EntryMask("9999"));
    digits.show();
    QApplication::clipboard()->setText(QStringLiteral("1x2y3"));
    runClipboardCommand(&digits, ClipboardCommand::Paste);
    QCOMPARE(QByteArray::fromStdString(digits.storedValue()), QByteArray("123 "));
    digits.setSelection(0, 2);
    runClipboardCommand(&digits, ClipboardCommand::Cut);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
    QCOMPARE(QByteArray::fromStdString(digits.storedValue()), QByteArray("3   "));
}

// Blanks count as typed characters: " ab1 c" shows six X and is stored in upper case, padded to
// nine bytes. Of defg only def fits into the three positions left.
void WidgetsTest::passwordBoxEchoesXAndUpperCases() {
    PasswordBox box;
    box.show();
    QTest::keyClicks(&box, " ab1 c");
    QCOMPARE(box.text(), QStringLiteral("XXXXXX"));
    QCOMPARE(QByteArray::fromStdString(box.storedValue()), QByteArray(" AB1 C   "));
    QTest::keyClicks(&box, "defg");  // nine positions only
    QCOMPARE(QByteArray::fromStdString(box.storedValue()), QByteArray(" AB1 CDEF"));
    QVERIFY(!box.testAttribute(Qt::WA_InputMethodEnabled));
    box.selectAll();
    // Emptied first, so that an empty clipboard afterwards proves that Copy put nothing there.
    QApplication::clipboard()->clear();
    runClipboardCommand(&box, ClipboardCommand::Copy);
    QVERIFY(QApplication::clipboard()->text().isEmpty());
}

// The enums travel as int, so they need no registration as Qt meta types. The first three columns
// are the request, the other three what the box must show for it.
void WidgetsTest::messageBoxHasTextCaptionIconAndDefault_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("qtIcon");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("defaultCaption");
    QTest::newRow("stop ok") << int(Icon::Stop) << int(Buttons::Ok) << int(Answer::Ok)
                             << int(QMessageBox::Critical) << QStringList{"確定"} << "確定";
    QTest::newRow("question no default")
        << int(Icon::Question) << int(Buttons::YesNo) << int(Answer::No)
        << int(QMessageBox::Question) << QStringList{"是(&Y)", "否(&N)"} << "否(&N)";
    QTest::newRow("exclamation yes")
        << int(Icon::Exclamation) << int(Buttons::YesNo) << int(Answer::Yes)
        << int(QMessageBox::Warning) << QStringList{"是(&Y)", "否(&N)"} << "是(&Y)";
    QTest::newRow("no icon") << int(Icon::None) << int(Buttons::Ok) << int(Answer::Ok)
                             << int(QMessageBox::NoIcon) << QStringList{"確定"} << "確定";
    QTest::newRow("information") << int(Icon::Information) << int(Buttons::OkCancel)
                                 << int(Answer::Cancel) << int(QMessageBox::Information)
                                 << QStringList{"確定", "取消"} << "取消";
}

void WidgetsTest::messageBoxHasTextCaptionIconAndDefault() {
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QMessageBox box;
    // prepare() fills the box without running it, so its properties can be read here with no event
    // loop and no timer.
    QtDialogs::prepare(box, {"＊ ＊ 密碼錯誤！ ＊ ＊", "錯誤", Icon(icon), Buttons(buttons),
                             Answer(defaultButton)});
    QCOMPARE(box.text(), QStringLiteral("＊ ＊ 密碼錯誤！ ＊ ＊"));
    QCOMPARE(box.windowTitle(), QStringLiteral("錯誤"));
    QTEST(int(box.icon()), "qtIcon");
    QStringList shown;
    for (QAbstractButton* b : box.buttons()) shown << b->text();
    QFETCH(QStringList, captions);
    // Looks the captions up in any order, because Qt arranges buttons to suit the platform. The
    // size check after the loop rules out extra buttons.
    for (const QString& c : captions) QVERIFY2(shown.contains(c), qPrintable(c));
    QCOMPARE(box.buttons().size(), captions.size());
    QTEST(box.defaultButton()->text(), "defaultCaption");
}

void WidgetsTest::messageBoxReturnsThePressedButton() {
    QtDialogs dialogs;
    // The timer must be set before message() is called, since that call does not return until the
    // box is closed. The callback presses No while the default is Yes, so the result can come only
    // from the click.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == QStringLiteral("否(&N)")) b->click();
        }
    });
    QCOMPARE(dialogs.message({"您確定要離開本系統嗎?", "請注意", Icon::Exclamation, Buttons::YesNo,
                              Answer::Yes}),
             Answer::No);
}

void WidgetsTest::passwordPromptHidesWhatIsTypedAndCancels() {
    QtDialogs dialogs;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->labelText(), QStringLiteral("請輸入郵件密碼："));
        auto* field = box->findChild<QLineEdit*>();
        QVERIFY(field != nullptr);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, "s3cret");
        box->accept();
    });
    go::Result<std::string> given = dialogs.askPassword("請輸入郵件密碼：");
    QVERIFY(given.isOk());
    QCOMPARE(*given, std::string("s3cret"));

    // Set only after the first prompt has returned; set earlier, it could fire while that first
    // box was still open and reject it.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        box->reject();
    });
    QCOMPARE(dialogs.askPassword("請輸入郵件密碼：").status().code(), go::StatusCode::Cancelled);
}

// Each extension is listed in lower and upper case, so that files such as A.JPG also match where
// file names are case-sensitive.
void WidgetsTest::fileFilterListsBothCases() {
    QCOMPARE(fileFilter({{"圖檔", {"jpg", "bmp"}}}),
             QStringLiteral("圖檔 (*.jpg *.JPG *.bmp *.BMP)"));
}

void WidgetsTest::tableModelPassesTheModelTester() {
    VectorTableSource source({{"會員編號", 4, CellAlign::Left}, {"金額", 8, CellAlign::Right}},
                             {{"0001", "     100"}, {go::text::encodeFromUtf8("王小明  "), "5"}});
    TableModel model(&source);
    // The tester is attached before the rows change, so it also watches the signals sent by
    // refresh() and setSource(). The source is declared before the model that points to it and so
    // outlives it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("會員編號"));
    // The cell holds Big5 bytes with two trailing blanks; the model decodes them and leaves the
    // blanks out.
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("王小明"));
    QVERIFY(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    source.setRows({{"0002", "1"}});
    // The test calls refresh() after each change of the source's rows, before it reads the model
    // again.
    model.refresh();
    QCOMPARE(model.rowCount(), 1);
    model.setSource(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

void WidgetsTest::clipboardMenuHasThreeEntriesInOrder() {
    QLineEdit field;
    std::unique_ptr<QMenu> menu(makeClipboardMenu(&field, nullptr));
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    const QStringList labels{"貼上(&P)", "複製(&C)", "剪下(&T)"};
    const QStringList tips{"貼上剪貼簿中的內容", "將選定內容複製到剪貼簿中",
                           "移除選定內容並將其存入剪貼簿"};
    const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_V),
                                   QKeySequence(Qt::CTRL | Qt::Key_C),
                                   QKeySequence(Qt::CTRL | Qt::Key_X)};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(actions[i]->text(), labels[i]);
        QCOMPARE(actions[i]->statusTip(), tips[i]);
        QCOMPARE(actions[i]->shortcut(), keys[i]);
    }
    field.setText(QStringLiteral("abc"));
    field.selectAll();
    // Cut comes before paste so that the clipboard holds a known text: abc leaves the field and
    // the paste brings it back.
    actions[2]->trigger();  // 剪下
    QCOMPARE(field.text(), QString());
    actions[0]->trigger();  // 貼上
    QCOMPARE(field.text(), QStringLiteral("abc"));
}

void WidgetsTest::screenWindowHasNoCloseBoxAndLeavesOnlyByItsButton() {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* screen = new ScreenWindow("bsep", "業別資料維護作業");
    QPushButton* back = screen->makeReturnButton();
    QMdiSubWindow* sub = openScreen(&area, screen);
    QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(sub->systemMenu() == nullptr);
    // A QPointer becomes null when its object is deleted, so it can tell that the window is gone.
    // The plain pointer sub must not be used after that.
    QPointer<QMdiSubWindow> guard(sub);
    sub->close();
    QVERIFY(sub->isVisible());
    QCOMPARE(area.subWindowList().size(), 1);
    back->click();
    // Waits with the event loop running, since the window need not be deleted before click()
    // returns.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(area.subWindowList().size(), 0);
}

// Field and list are children of the same window, so their geometries share one coordinate system
// and can be compared. The window is shown first because a child is not visible until its parent
// is.
void WidgetsTest::pickListShowsBesideTheField() {
    QWidget window;
    window.resize(600, 400);
    MaskedEntry field(EntryMask::text(4), &window);
    field.setGeometry(10, 10, 80, 24);
    VectorTableSource source({{"編號", 4}, {"姓名", 8}}, {{"0001", "a"}, {"0002", "b"}});
    PickList list(&window);
    list.setSource(&source);
    window.show();
    QSignalSpy picked(&list, &PickList::picked);
    list.showBeside(&field);
    QVERIFY(list.isVisible());
    QVERIFY(list.geometry().left() >= field.geometry().right());
    QVERIFY(!list.geometry().intersects(field.geometry()));
    // A step of 5 from the top would pass the end of two rows, so the selection stops at the last
    // one, row 1. Return then reports that row, counted from 0.
    list.moveSelection(5);
    QCOMPARE(list.currentRow(), 1);
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toInt(), 1);
}

QTEST_MAIN(WidgetsTest)
#include "widgets_qtest.moc"
