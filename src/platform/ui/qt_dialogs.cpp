/*
 * Shows an application's message boxes, bell, file pickers and review grid through Qt. A message
 * goes to prepare(), which turns its icon, buttons and default into a QMessageBox and tags each
 * button with its Answer; message() runs the box and reads the tag back from the button clicked.
 * The three pickers differ only in file mode and accept mode and share runPicker(), which gives a
 * path or cancelled(). Boxes, pickers and the grid block until closed, over m_parent, a QPointer
 * that turns null if that window is destroyed.
 */
#include "platform/ui/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/qt_text.h"
#include "platform/ui/review_grid_dialog.h"

namespace go::ui {
namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::Stop:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The role only steers where Qt places a button. message() reads the "goAnswer" property instead,
// so answers may share a role, as Ok, Retry and Ignore do.
QMessageBox::ButtonRole roleOf(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QMessageBox::AcceptRole;
        case Answer::Yes:
            return QMessageBox::YesRole;
        case Answer::No:
            return QMessageBox::NoRole;
        case Answer::Cancel:
        case Answer::Abort:
            return QMessageBox::RejectRole;
        case Answer::Retry:
            return QMessageBox::AcceptRole;
        case Answer::Ignore:
            return QMessageBox::AcceptRole;
    }
    return QMessageBox::AcceptRole;
}

// The answer that closing the box without a button gives.
Answer escapeAnswer(Buttons buttons) {
    const std::vector<Answer> answers = answersOf(buttons);
    // The order is the preference: a set of Yes and No gives No, and a set with Cancel gives
    // Cancel. A set with none of the three falls through to its first answer, so the list must not
    // be empty.
    for (Answer a : {Answer::Cancel, Answer::No, Answer::Ok}) {
        if (std::find(answers.begin(), answers.end(), a) != answers.end()) return a;
    }
    return answers.front();
}

}  // namespace

QString QtDialogs::buttonText(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QStringLiteral("確定");
        case Answer::Cancel:
            return QStringLiteral("取消");
        case Answer::Yes:
            return QStringLiteral("是(&Y)");
        case Answer::No:
            return QStringLiteral("否(&N)");
        case Answer::Retry:
            return QStringLiteral("重試(&R)");
        case Answer::Abort:
            return QStringLiteral("中止(&A)");
        case Answer::Ignore:
            return QStringLiteral("略過(&I)");
    }
    return {};
}

void QtDialogs::prepare(QMessageBox& box, const Message& m) {
    box.setWindowTitle(fromUtf8(m.caption.empty() ? kProgramTitle : m.caption));
    box.setText(fromUtf8(m.text));
    // Plain text stops Qt from guessing rich text, so a "<" in a message is shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qtIcon(m.icon));
    const Answer def = effectiveDefault(m);
    const Answer esc = escapeAnswer(m.buttons);
    for (Answer a : answersOf(m.buttons)) {
        QPushButton* b = box.addButton(buttonText(a), roleOf(a));
        // The tag message() reads back; without it toInt() would give 0 for whichever button was
        // clicked.
        b->setProperty("goAnswer", static_cast<int>(a));
        if (a == def) box.setDefaultButton(b);
        if (a == esc) box.setEscapeButton(b);
    }
}

Answer QtDialogs::message(const Message& m) {
    QMessageBox box(m_parent);
    prepare(box, m);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // No button was recorded, so the answer is the one prepare() tied to Esc.
    if (clicked == nullptr) return escapeAnswer(m.buttons);
    return static_cast<Answer>(clicked->property("goAnswer").toInt());
}

void QtDialogs::bell() {
    QApplication::beep();
}

QString fileFilter(const std::vector<FileType>& types) {
    QStringList entries;
    for (const FileType& t : types) {
        QStringList patterns;
        for (const std::string& ext : t.extensions) {
            const QString e = fromUtf8(ext);
            // Both cases are listed for file systems that tell them apart: "Jpg" gives "*.jpg
            // *.JPG", which does not match a file ending in ".Jpg" there.
            patterns << QStringLiteral("*.") + e.toLower() << QStringLiteral("*.") + e.toUpper();
        }
        entries << fromUtf8(t.description) + QStringLiteral(" (") + patterns.join(u' ') +
                       QStringLiteral(")");
    }
    return entries.join(QStringLiteral(";;"));
}

namespace {

Result<std::string> runPicker(QWidget* parent, const FileRequest& r, QFileDialog::FileMode mode,
                              QFileDialog::AcceptMode accept) {
    QFileDialog dialog(parent, fromUtf8(r.prompt), fromUtf8(r.directory), fileFilter(r.types));
    // Qt's own dialog is used on every platform; this option has to be set before the other
    // properties.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!r.suggestedName.empty()) dialog.selectFile(fromUtf8(r.suggestedName));
    // An accepted dialog with nothing selected counts as cancelled too, so front() below has an
    // element to return.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return cancelled();
    }
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

Result<std::string> QtDialogs::openFile(const FileRequest& request) {
    return runPicker(m_parent, request, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
}
Result<std::string> QtDialogs::saveFile(const FileRequest& request) {
    // AnyFile lets the user type a name that does not exist yet.
    return runPicker(m_parent, request, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}
Result<std::string> QtDialogs::pickFolder(const FileRequest& request) {
    return runPicker(m_parent, request, QFileDialog::Directory, QFileDialog::AcceptOpen);
}

void refuseCharacter(QWidget* parent, char32_t c) {
    QtDialogs dialogs(parent);
    refuseCharacter(dialogs, c);
}

void QtDialogs::review(const std::string& caption, EditableRows& rows) {
    ReviewGridDialog dialog(fromUtf8(caption), rows, m_parent);
    dialog.exec();
}

}  // namespace go::ui
