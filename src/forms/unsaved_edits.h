#pragma once
// Edits still open when the program is left. A screen that edits says whether it holds an edit
// not yet saved, and saves or discards it on request; before the program closes, every such
// screen is asked about in turn: save (through the screen's own save checks), discard, or go
// back to the screen. A refused save, like going back, keeps the program open on that screen.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"

namespace go::forms {

// What became of a "儲存".
enum class SaveOutcome { Saved, Refused };

class EditHolder {
public:
    virtual ~EditHolder() = default;
    // True while an edit is open ("新增" or "修改" not yet saved or cancelled).
    virtual bool editing() const = 0;
    // Saves it as "儲存" does, with the same checks and messages.
    virtual SaveOutcome saveEdit() = 0;
    // Throws it away as "取消" does.
    virtual void discardEdit() = 0;
};

struct OpenEdit {
    std::string title;  // the screen's caption, UTF-8
    EditHolder* holder = nullptr;
};

// Settles the open edits of `screens` in their order. The index of the screen the program stays
// on (its save refused, or the user chose to go back), or nothing when it may close; screens
// before it have been saved or discarded already.
std::optional<size_t> settleOpenEdits(const std::vector<OpenEdit>& screens, ui::Dialogs& dialogs);

}  // namespace go::forms
