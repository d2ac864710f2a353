/*
 * Shows the mailing controller as a form and passes events to it. The handlers for the subject,
 * the file choice and sending follow one pattern: store() copies the typed texts to the
 * controller, the controller acts, and redraw() brings back what it may have changed. The
 * controller holds the state that decides whether sending is possible.
 */
#include "mailing/send_email_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/clipboard_menu.h"
#include "platform/ui/memo_entry.h"
#include "platform/ui/qt_text.h"

namespace go::mailing {

SendEmailView::SendEmailView(std::shared_ptr<SendEmail> screen, QWidget* parent)
    : ui::ScreenWindow("send_email", ui::fromUtf8(SendEmail::kCaption), parent),
      m_screen(std::move(screen)) {
    auto* layout = new QGridLayout(this);
    m_subject = new QLineEdit(this);
    m_subject->setObjectName("subject");
    auto* memo = new ui::MemoEntry(this);
    m_text = memo;
    m_text->setObjectName("text");
    m_text->setMinimumSize(560, 260);
    m_attachment = new QLineEdit(this);
    m_attachment->setObjectName("attachment");
    ui::attachClipboardMenu(m_subject);
    ui::attachClipboardMenu(m_attachment);
    m_choose = new QPushButton(ui::fromUtf8("附加檔案選擇"), this);
    m_send = new QPushButton(ui::fromUtf8("傳送郵件"), this);
    m_end = new QPushButton(ui::fromUtf8("離　　開"), this);
    m_choose->setObjectName("choose");
    m_send->setObjectName("send");
    m_end->setObjectName("end");

    layout->addWidget(new QLabel(ui::fromUtf8("郵件主旨："), this), 0, 0);
    layout->addWidget(m_subject, 0, 1, 1, 2);
    layout->addWidget(new QLabel(ui::fromUtf8("郵件內容："), this), 1, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1, 1, 1, 2);
    layout->addWidget(m_choose, 2, 0);
    layout->addWidget(m_attachment, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_send);
    buttons->addWidget(m_end);
    layout->addLayout(buttons, 3, 0, 1, 3);
    for (QPushButton* b : {m_choose, m_send, m_end}) b->setMinimumHeight(36);

    // Qt emits editingFinished on Enter as well as on loss of focus. store() must come first,
    // because leave() judges the subject held by the controller, not the text in the widget.
    connect(m_subject, &QLineEdit::editingFinished, this, [this] {
        store();
        m_screen->leave(SendEmail::Field::subject);
        redraw();
    });
    connect(m_choose, &QPushButton::clicked, this, [this] {
        // Without this, a path typed by hand would be lost when the picker is cancelled, since
        // redraw() writes the controller's attachment back into the field.
        store();
        m_screen->chooseAttachment();
        redraw();
    });
    connect(m_send, &QPushButton::clicked, this, [this] {
        // The controller sends its own copies of the texts, so edits made since the last store()
        // have to be handed over first.
        store();
        m_screen->send();
        redraw();
    });
    connect(m_end, &QPushButton::clicked, this, [this] {
        // Ending does not store the fields; unsent text is simply dropped.
        m_screen->end();
        leave();
    });
    // A new controller has sending disabled, and this first call carries that state to the button.
    redraw();
}

void SendEmailView::store() {
    m_screen->setValue(SendEmail::Field::subject, ui::toBig5(m_subject->text()));
    m_screen->setValue(SendEmail::Field::text, ui::toBig5(m_text->toPlainText()));
    m_screen->setValue(SendEmail::Field::attachment, ui::toBig5(m_attachment->text()));
}

// Subject and text are not written back because the controller changes them only through store();
// the attachment can also come from the file picker.
void SendEmailView::redraw() {
    m_attachment->setText(ui::fromBig5(m_screen->value(SendEmail::Field::attachment)));
    m_send->setEnabled(m_screen->sendEnabled());
}

}  // namespace go::mailing
