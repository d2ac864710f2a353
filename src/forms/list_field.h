#pragma once
// An entry field of a list screen: the field it edits, its caption and entry mask, and whether
// the Chinese input method is on while it has the focus. The view lays the fields out from these;
// the headless driver names and types into them.

#include <string>

#include "platform/ui/entry_mask.h"

namespace go::forms {

struct ListField {
    std::string field;
    std::string caption;  // UTF-8
    ui::EntryMask mask;
    bool chinese = false;
};

}  // namespace go::forms
