// A character that Big5 cannot hold is refused at the keystroke, by name, unless the
// installation's user-character table gives it a code; then it is typed and stored as that code.
#include <QAbstractButton>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/text/user_characters.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/memo_entry.h"

using namespace go;

namespace {

// Chinese text arrives as the input method's committed text, one character at a time.
void typeChinese(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QInputMethodEvent e;
        e.setCommitString(QString(c));
        QApplication::sendEvent(w, &e);
    }
}

// Answers the next message box, keeping its text.
void catchNextBox(QString* text) {
    QTimer::singleShot(0, [text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->buttons().first()->click();
        }
    });
}

}  // namespace

class CharacterRefusalTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { text::installUserCharacters({}); }

    void aCharacterWithoutACodeIsRefusedByName() {
        ui::MaskedEntry entry(ui::EntryMask::text(12));
        entry.show();
        entry.setFocus();
        QString shownText;
        catchNextBox(&shownText);
        typeChinese(&entry, QStringLiteral("林堃一"));
        QVERIFY2(shownText.contains(QStringLiteral("「堃」")), qPrintable(shownText));
        // The refused character is not stored, not even as a stand-in.
        QCOMPARE(entry.storedValue(), std::string("\xAA\x4C\xA4\x40") + std::string(8, ' '));
    }

    void aMemoRefusesItToo() {
        ui::MemoEntry memo;
        memo.show();
        memo.setFocus();
        QString shownText;
        catchNextBox(&shownText);
        typeChinese(&memo, QStringLiteral("林堃"));
        QVERIFY2(shownText.contains(QStringLiteral("「堃」")), qPrintable(shownText));
        bool lossless = false;
        QCOMPARE(memo.storedValue(&lossless), std::string("\xAA\x4C"));
        QVERIFY(lossless);
    }

    void aMappedCharacterIsStoredAsItsCode() {
        text::UserCharacters table;
        QVERIFY(table.add(0x5803, 0xFA40).isOk());
        text::installUserCharacters(std::move(table));
        ui::MaskedEntry entry(ui::EntryMask::text(12));
        entry.show();
        entry.setFocus();
        typeChinese(&entry, QStringLiteral("林堃一"));
        QCOMPARE(entry.storedValue(),
                 std::string("\xAA\x4C\xFA\x40\xA4\x40") + std::string(6, ' '));
        ui::MaskedEntry shown(ui::EntryMask::text(12));
        shown.setStoredValue(entry.storedValue());
        QCOMPARE(shown.text(), QStringLiteral("林堃一"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(CharacterRefusalTest)
#include "character_refusal_qtest.moc"
