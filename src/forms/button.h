#pragma once
// The buttons of the record and list screens: which there are, the order they stand in and their
// captions. Which of them a screen shows and enables is its cycle's business.

#include <string>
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
// The letter that Alt presses the button with. None is one of the main menu's access letters
// (F E U M D S Q), which Alt must keep reaching from inside a screen.
char accessKeyOf(Button b);
// The caption with its access key for a push button: "新增(&A)".
std::string buttonText(Button b);
// The same for a screen's own button: "復會" with 'K' gives "復會(&K)".
std::string buttonText(const char* caption, char key);

}  // namespace go::forms
