#pragma once
// The exit question, the same from "結束(Q)" and from the main window's close box.

#include "platform/ui/dialogs.h"

namespace go::shell {

// True when the user answered Yes to "您確定要離開本系統嗎?".
inline bool confirmExit(ui::Dialogs& dialogs) {
    return dialogs.askYesNo("您確定要離開本系統嗎?", "請注意", ui::Icon::Exclamation,
                            ui::Answer::Yes);
}

}  // namespace go::shell
