/*
 * Asks about the open edits one after another and stops at the first screen the user has to go
 * back to.
 */
#include "forms/unsaved_edits.h"

namespace go::forms {

std::optional<size_t> settleOpenEdits(const std::vector<OpenEdit>& screens, ui::Dialogs& dialogs) {
    for (size_t i = 0; i < screens.size(); ++i) {
        EditHolder* holder = screens[i].holder;
        if (holder == nullptr || !holder->editing()) continue;
        const ui::Message question{"「" + screens[i].title +
                                       "」的資料尚未儲存。\n是：儲存後離開　否：不儲存離開　"
                                       "取消：回到該畫面",
                                   "請注意", ui::Icon::Question, ui::Buttons::YesNoCancel,
                                   ui::Answer::Yes};
        switch (dialogs.message(question)) {
            case ui::Answer::Yes:
                // Screens after a refused save are not asked and keep their edits.
                if (holder->saveEdit() != SaveOutcome::Saved) return i;
                break;
            case ui::Answer::No:
                holder->discardEdit();
                break;
            // Covers Cancel and any unexpected answer, so only a clear No discards data.
            default:
                return i;
        }
    }
    return std::nullopt;
}

}  // namespace go::forms
