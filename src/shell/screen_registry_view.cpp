/*
 * Looks up a menu id and runs its action on the caller's context.
 */
#include "shell/screen_registry_view.h"

namespace go::shell {

bool ScreenRegistry::run(const std::string& id, ShellContext& context) const {
    auto it = m_actions.find(id);
    if (it == m_actions.end()) return false;
    it->second(context);
    return true;
}

}  // namespace go::shell
