#pragma once
// The buttons of the record and list screens: which there are, the order they stand in and their
// captions. Which of them a screen shows and enables is its cycle's business.

#include <vector>

namespace go::forms {

enum class Button {
    First,
    Prev,
    Next,
    Bottom,
    Append,
    Modify,
    Delete,
    Save,
    Cancel,
    Search,
    Print,
    Return
};

// The buttons of every record screen, in the order they stand.
const std::vector<Button>& allButtons();
// "第一筆" ... "回主畫面".
const char* captionOf(Button b);

}  // namespace go::forms
