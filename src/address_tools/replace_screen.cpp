/*
 * Keeps the two typed texts and, on confirm, passes trimmed copies of them to the clean-up that
 * fits the kind, which also picks the id and labels. After confirm() a caller learns the outcome
 * from closeRequested().
 */
#include "address_tools/replace_screen.h"

#include "address_tools/member_cleanups.h"
#include "platform/text/big5_text.h"

namespace go::address_tools {

ReplaceScreen::ReplaceScreen(ReplaceKind kind, CleanupContext context)
    : m_kind(kind), m_context(std::move(context)) {}

const char* ReplaceScreen::screenId() const {
    return m_kind == ReplaceKind::Address ? "addr_modi" : "school_name";
}

const char* ReplaceScreen::caption() const {
    return m_kind == ReplaceKind::Address ? "地址名稱替換更新(變更)作業" : "畢業學校更新(變更)作業";
}

const char* ReplaceScreen::oldLabel() const {
    return m_kind == ReplaceKind::Address ? "原名稱：" : "原學校名稱：";
}

const char* ReplaceScreen::newLabel() const {
    return m_kind == ReplaceKind::Address ? "新名稱：" : "新學校名稱：";
}

void ReplaceScreen::editOld(const std::string& big5) {
    m_old = text::cut(big5, kTextWidth);
}

void ReplaceScreen::editNew(const std::string& big5) {
    m_new = text::cut(big5, kTextWidth);
}

void ReplaceScreen::confirm() {
    const std::string from = text::trim(m_old);
    const std::string to = text::trim(m_new);
    // A text of blanks only counts as empty: nothing runs and the screen stays open.
    if (from.empty() || to.empty()) return;
    const bool done = m_kind == ReplaceKind::Address ? replaceAddresses(m_context, from, to)
                                                     : renameSchool(m_context, from, to);
    // When no change was made the flag stays unset and both texts are kept, so confirm() can be
    // called again.
    if (done) m_close = true;
}

}  // namespace go::address_tools
