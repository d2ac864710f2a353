#pragma once
// The view of a replacement screen (replace_screen.h): the two labelled text fields and the
// buttons "確定" and "取消"; the screen closes itself once the change was made.

#include <memory>

#include "address_tools/replace_screen.h"
#include "platform/ui/screen_window.h"

class QPushButton;

namespace go::ui {
class MaskedEntry;
}

namespace go::address_tools {

class ReplaceScreenView : public ui::ScreenWindow {
    Q_OBJECT
public:
    explicit ReplaceScreenView(std::unique_ptr<ReplaceScreen> screen, QWidget* parent = nullptr);

    ui::MaskedEntry* oldEntry() const { return m_old; }
    ui::MaskedEntry* newEntry() const { return m_new; }
    QPushButton* confirmButton() const { return m_confirm; }

private:
    std::unique_ptr<ReplaceScreen> m_screen;
    ui::MaskedEntry* m_old = nullptr;
    ui::MaskedEntry* m_new = nullptr;
    QPushButton* m_confirm = nullptr;
};

}  // namespace go::address_tools
