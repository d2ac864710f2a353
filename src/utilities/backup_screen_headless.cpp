/*
 * Presents the backup screen to a script as a list of button controls, built afresh from the
 * screen's state at each request. The two operation buttons call straight into the shared
 * BackupScreen; the field and list methods do nothing, because the screen has neither.
 */
#include "utilities/backup_screen_headless.h"

#include "forms/button.h"

namespace go::utilities {

std::vector<forms::HeadlessControl> BackupScreenHeadless::controls() {
    const bool open = !m_screen->closeRequested();
    auto button = [](std::string caption, bool enabled, std::function<void()> press) {
        forms::HeadlessControl c;
        c.caption = std::move(caption);
        c.enabled = enabled;
        // Tested before `press` is moved from below. A button without an action, here only the one
        // given nullptr, is the one that closes the screen.
        c.closesScreen = !press;
        c.press = std::move(press);
        return c;
    };
    return {button(BackupScreen::kBackupCaption, open, [this] { m_screen->backup(); }),
            button(BackupScreen::kRestoreCaption, open, [this] { m_screen->restore(); }),
            button(forms::captionOf(forms::Button::Return), true, nullptr)};
}

std::string BackupScreenHeadless::shown(const std::string& field) const {
    (void)field;
    return {};
}

void BackupScreenHeadless::edit(const std::string& field, const std::string& big5) {
    (void)field;
    (void)big5;
}

bool BackupScreenHeadless::leave(const std::string& field) {
    (void)field;
    return true;
}

void BackupScreenHeadless::pick(const std::string& list, size_t index) {
    (void)list;
    (void)index;
}

}  // namespace go::utilities
