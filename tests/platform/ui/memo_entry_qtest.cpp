// The memo entry: stored CR LF text shown with LF and back, values the user did not change kept
// byte for byte, Tab leaving the box, and the caret counted in the stored text.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/text/cp950.h"
#include "platform/ui/memo_entry.h"

using go::ui::MemoEntry;

namespace {

// QCOMPARE prints the contents of a QByteArray when a comparison fails, which helps with bytes
// that are not UTF-8.
QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// The whole text arrives in one commit. sendEvent delivers it before returning, so the caller can
// read the stored value at once.
void typeChinese(QWidget* w, const QString& text) {
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(w, &typed);
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only fills the
// table of rows for the test of the same name.
class MemoEntryTest : public QObject {
    Q_OBJECT
private slots:
    void showsLineEndsAsLf_data();
    void showsLineEndsAsLf();
    void typedLinesAreStoredWithCrLf();
    void uneditedValueIsWrittenBackByteForByte_data();
    void uneditedValueIsWrittenBackByteForByte();
    void anEditedCodeWithoutCharacterIsReported();
    void redrawingTheTypedValueKeepsTheCaret();
    void tabAndShiftTabLeaveTheBox();
    void inputMethodIsOn();
    void caretCountsStoredLineEndsTwice_data();
    void caretCountsStoredLineEndsTwice();
};

void MemoEntryTest::showsLineEndsAsLf_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("one line") << bytes(go::text::encodeFromUtf8("備註"))
                              << QString::fromUtf8("備註");
    QTest::newRow("two lines") << bytes(go::text::encodeFromUtf8("第一行\r\n第二行"))
                               << QString::fromUtf8("第一行\n第二行");
    QTest::newRow("blank lines at the end") << QByteArray("a\r\n\r\n") << QString("a\n\n");
}

void MemoEntryTest::showsLineEndsAsLf() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    MemoEntry memo;
    // The spy is attached before the load, so a valueEdited signal sent by loading would be
    // counted. Loading must send none and must leave the caret at the start.
    QSignalSpy edited(&memo, &MemoEntry::valueEdited);
    memo.setStoredValue(stored.toStdString());
    QCOMPARE(memo.toPlainText(), shown);
    QCOMPARE(memo.textCursor().position(), 0);
    QCOMPARE(edited.count(), 0);
}

void MemoEntryTest::typedLinesAreStoredWithCrLf() {
    MemoEntry memo;
    memo.show();
    memo.setStoredValue(go::text::encodeFromUtf8("舊"));
    QSignalSpy edited(&memo, &MemoEntry::valueEdited);
    // Loading leaves the caret at position 0, so without End the new line would go in front of the
    // old text.
    QTest::keyClick(&memo, Qt::Key_End);
    QTest::keyClick(&memo, Qt::Key_Return);  // Enter starts a new line
    typeChinese(&memo, QString::fromUtf8("新的一行"));
    QVERIFY(edited.count() > 0);
    bool lossless = false;
    QCOMPARE(bytes(memo.storedValue(&lossless)), bytes(go::text::encodeFromUtf8("舊\r\n新的一行")));
    QVERIFY(lossless);
}

// Each row holds something that the shown text alone cannot bring back, so the value survives only
// if its original bytes are kept.
void MemoEntryTest::uneditedValueIsWrittenBackByteForByte_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("code without a character") << QByteArray("\xA3\xC0 ab\r\ncd");
    QTest::newRow("duplicate code") << QByteArray("\xA2\xCC");
    QTest::newRow("bytes that do not decode") << QByteArray("a\x81\r\n");
    QTest::newRow("lone LF") << QByteArray("a\nb\r\nc");
    QTest::newRow("lone CR") << QByteArray("a\rb");
}

// What decides is whether the text equals the text first shown, not whether keys were pressed:
// typing x changes the stored value, and taking it back brings the original bytes again, odd codes
// and lone line ends included.
void MemoEntryTest::uneditedValueIsWrittenBackByteForByte() {
    QFETCH(QByteArray, stored);
    MemoEntry memo;
    memo.show();
    memo.setStoredValue(stored.toStdString());
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bytes(memo.storedValue()), stored);
    // A character typed and taken back again leaves the text as it was shown.
    QTest::keyClicks(&memo, "x");
    QVERIFY(bytes(memo.storedValue()) != stored);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QCOMPARE(bytes(memo.storedValue()), stored);
}

// Once the text differs, all of it is encoded anew. The character shown for 0xA3C0 has no Big5
// code, so it becomes "?" and the flag is cleared. The flag starts as true so that the call itself
// must clear it.
void MemoEntryTest::anEditedCodeWithoutCharacterIsReported() {
    MemoEntry memo;
    memo.show();
    memo.setStoredValue("\xA3\xC0");
    QTest::keyClick(&memo, Qt::Key_End);
    QTest::keyClicks(&memo, "a");
    bool lossless = true;
    const std::string stored = memo.storedValue(&lossless);
    QVERIFY(!lossless);
    QCOMPARE(bytes(stored), QByteArray("?a"));
}

void MemoEntryTest::redrawingTheTypedValueKeepsTheCaret() {
    MemoEntry memo;
    memo.show();
    memo.setStoredValue("ab\r\ncd");
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&memo, "e");
    // Loading a new value puts the caret at the start, but loading the value already held must
    // not, or the user would lose the place while typing. Position 6 is the end of "ab\ncde", with
    // the line end counted once.
    memo.setStoredValue(memo.storedValue());  // what a redraw after the edit does
    QCOMPARE(memo.toPlainText(), QString("ab\ncde"));
    QCOMPARE(memo.textCursor().position(), 6);
}

void MemoEntryTest::tabAndShiftTabLeaveTheBox() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* memo = new MemoEntry(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(memo);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window, so the test waits for one before it moves the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    memo->setStoredValue("ab");

    memo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_Tab);
    QTRY_VERIFY(after->hasFocus());
    memo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(before->hasFocus());
    // The text is still "ab", so neither key put a tab character into the memo.
    QCOMPARE(memo->toPlainText(), QString("ab"));
    QCOMPARE(bytes(memo->storedValue()), QByteArray("ab"));
}

void MemoEntryTest::inputMethodIsOn() {
    MemoEntry memo;
    QVERIFY(memo.testAttribute(Qt::WA_InputMethodEnabled));
}

// A stored CR LF is two bytes but one shown character. In the third-line row the shown caret 4
// stands after b: 1 for a, 2 for each of two line ends and 1 for b give 6. In the last row the
// lone LF adds only one: 1 + 1 + 1 + 2 + 1 = 6.
void MemoEntryTest::caretCountsStoredLineEndsTwice_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("shownCaret");
    QTest::addColumn<int>("storedCaret");
    QTest::newRow("first line") << QByteArray("ab\r\ncd") << 1 << 1;
    QTest::newRow("end of the first line") << QByteArray("ab\r\ncd") << 2 << 2;
    QTest::newRow("start of the second line") << QByteArray("ab\r\ncd") << 3 << 4;
    QTest::newRow("third line") << QByteArray("a\r\n\r\nbc") << 4 << 6;
    QTest::newRow("lone LF counts once") << QByteArray("a\nb\r\nc") << 5 << 6;
}

void MemoEntryTest::caretCountsStoredLineEndsTwice() {
    QFETCH(QByteArray, stored);
    QFETCH(int, shownCaret);
    QFETCH(int, storedCaret);
    MemoEntry memo;
    memo.setStoredValue(stored.toStdString());
    QTextCursor c = memo.textCursor();
    c.setPosition(shownCaret);
    memo.setTextCursor(c);
    QCOMPARE(memo.storedCaret(), static_cast<size_t>(storedCaret));
    // Moves the caret away first; otherwise it would already be at the expected place and the
    // check would pass even if setStoredCaret did nothing.
    memo.setStoredCaret(0);
    memo.setStoredCaret(static_cast<size_t>(storedCaret));
    QCOMPARE(memo.textCursor().position(), shownCaret);
}

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(MemoEntryTest)
#include "memo_entry_qtest.moc"
