#pragma once
// The view of the backup and restore screen: its two operation buttons and "回主畫面". The screen
// closes itself after an operation that succeeded.

#include <memory>

#include "platform/ui/screen_window.h"
#include "utilities/backup_screen.h"

class QPushButton;

namespace go::utilities {

class BackupScreenView : public ui::ScreenWindow {
    Q_OBJECT
public:
    explicit BackupScreenView(std::shared_ptr<BackupScreen> screen, QWidget* parent = nullptr);

    QPushButton* backupButton() const { return m_backup; }
    QPushButton* restoreButton() const { return m_restore; }

private:
    void afterOperation();

    std::shared_ptr<BackupScreen> m_screen;
    QPushButton* m_backup = nullptr;
    QPushButton* m_restore = nullptr;
};

}  // namespace go::utilities
