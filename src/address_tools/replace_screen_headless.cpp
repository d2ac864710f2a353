/*
 * Lets a script read, fill and press a replacement screen by forwarding to the ReplaceScreen it
 * owns, whose rules for cutting and confirming therefore apply unchanged.
 */
#include "address_tools/replace_screen_headless.h"

namespace go::address_tools {

std::vector<forms::HeadlessField> ReplaceScreenHeadless::fields() const {
    const bool open = !m_screen->closeRequested();
    return {{ReplaceScreen::kOldField, m_screen->oldLabel(), "", false, true, open},
            {ReplaceScreen::kNewField, m_screen->newLabel(), "", false, true, open}};
}

std::vector<forms::HeadlessControl> ReplaceScreenHeadless::controls() {
    forms::HeadlessControl confirm;
    confirm.caption = ReplaceScreen::kConfirm;
    confirm.enabled = !m_screen->closeRequested();
    // The lambda holds a bare `this`, so the returned control must not be pressed after this
    // object is gone.
    confirm.press = [this] { m_screen->confirm(); };
    forms::HeadlessControl cancel;
    cancel.caption = ReplaceScreen::kCancel;
    cancel.enabled = true;
    // No press handler is set here; closing is left to the caller through this mark.
    cancel.closesScreen = true;
    return {confirm, cancel};
}

std::string ReplaceScreenHeadless::shown(const std::string& field) const {
    if (field == ReplaceScreen::kOldField || field == m_screen->oldLabel())
        return m_screen->oldText();
    if (field == ReplaceScreen::kNewField || field == m_screen->newLabel())
        return m_screen->newText();
    // An unknown name gives the same empty text as an empty field.
    return {};
}

void ReplaceScreenHeadless::edit(const std::string& field, const std::string& big5) {
    if (field == ReplaceScreen::kOldField || field == m_screen->oldLabel()) m_screen->editOld(big5);
    if (field == ReplaceScreen::kNewField || field == m_screen->newLabel()) m_screen->editNew(big5);
}

}  // namespace go::address_tools
