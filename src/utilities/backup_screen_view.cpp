/*
 * Lays out the two operation buttons and the return button in one row and ties them to the
 * BackupScreen. A click runs the whole operation first and then asks the screen whether it is
 * finished, so the window closes only after a success.
 */
#include "utilities/backup_screen_view.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "forms/button.h"
#include "platform/ui/qt_text.h"

namespace go::utilities {

BackupScreenView::BackupScreenView(std::shared_ptr<BackupScreen> screen, QWidget* parent)
    : ui::ScreenWindow("backup", ui::fromUtf8("資料備份／回存作業"), parent),
      m_screen(std::move(screen)) {
    auto* row = new QHBoxLayout(this);
    m_backup = new QPushButton(ui::fromUtf8(forms::buttonText("資料備份作業", 'B')), this);
    m_restore = new QPushButton(ui::fromUtf8(forms::buttonText("資料回存作業", 'R')), this);
    m_backup->setObjectName("backup");
    m_restore->setObjectName("restore");
    for (QPushButton* b : {m_backup, m_restore}) b->setMinimumSize(140, 48);
    row->addWidget(m_backup);
    row->addWidget(m_restore);
    QPushButton* back = makeReturnButton();
    back->setMinimumSize(140, 48);
    row->addWidget(back);
    connect(m_backup, &QPushButton::clicked, this, [this] {
        m_screen->backup();
        afterOperation();
    });
    connect(m_restore, &QPushButton::clicked, this, [this] {
        m_screen->restore();
        afterOperation();
    });
}

void BackupScreenView::afterOperation() {
    // The flag is still false after a cancelled or failed operation, so the window stays open for
    // another try.
    if (m_screen->closeRequested()) leave();
}

}  // namespace go::utilities
