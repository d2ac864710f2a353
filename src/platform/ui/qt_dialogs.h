#pragma once
// Dialogs on the screen: QMessageBox with the exact text, caption, icon, buttons (with Chinese
// captions) and default button; QApplication::beep for the bell; QFileDialog for the pickers.

#include <QPointer>
#include <QWidget>

#include "platform/ui/dialogs.h"

class QMessageBox;

namespace go::ui {

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    // Boxes and pickers are centred over this window.
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    Answer message(const Message& m) override;
    void bell() override;
    Result<std::string> openFile(const FileRequest& request) override;
    Result<std::string> saveFile(const FileRequest& request) override;
    Result<std::string> pickFolder(const FileRequest& request) override;
    // A modal ReviewGridDialog.
    void review(const std::string& caption, EditableRows& rows) override;

    // Sets up a box for m without showing it (used by message() and by tests of the look).
    static void prepare(QMessageBox& box, const Message& m);
    // The button captions.
    static QString buttonText(Answer a);

private:
    QPointer<QWidget> m_parent;
};

// The refusal of a typed character that has no Big5 code: the bell and a message that names it.
void refuseCharacter(QWidget* parent, char32_t c);

// The filter text of a picker: "圖檔 (*.jpg *.JPG *.bmp *.BMP)" entries joined by ";;".
QString fileFilter(const std::vector<FileType>& types);

}  // namespace go::ui
