#pragma once
// The view of the mailing screen send_email: subject, message text and attachment path, with
// "附加檔案選擇", "傳送郵件" and "離　　開". The text fields have the clipboard menu.

#include <memory>

#include "mailing/send_email.h"
#include "platform/ui/screen_window.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace go::mailing {

class SendEmailView : public ui::ScreenWindow {
    Q_OBJECT
public:
    explicit SendEmailView(std::shared_ptr<SendEmail> screen, QWidget* parent = nullptr);

    QLineEdit* subjectField() const { return m_subject; }
    QPlainTextEdit* textField() const { return m_text; }
    QLineEdit* attachmentField() const { return m_attachment; }
    QPushButton* chooseButton() const { return m_choose; }
    QPushButton* sendButton() const { return m_send; }
    QPushButton* endButton() const { return m_end; }

private:
    // Hands the typed values to the controller.
    void store();
    void redraw();

    std::shared_ptr<SendEmail> m_screen;
    QLineEdit* m_subject = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLineEdit* m_attachment = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_end = nullptr;
};

}  // namespace go::mailing
