/*
 * Supplies the fixed order, captions and access keys of the screen buttons, and joins caption and
 * key into the text a push button shows. A new Button value needs an entry in the list and in both
 * switches; without one it is left out of allButtons(), or gets an empty caption or a zero key.
 */
#include "forms/button.h"

namespace go::forms {

const std::vector<Button>& allButtons() {
    static const std::vector<Button> kAll = {Button::First,  Button::Prev,   Button::Next,
                                             Button::Bottom, Button::Append, Button::Modify,
                                             Button::Delete, Button::Save,   Button::Cancel,
                                             Button::Search, Button::Print,  Button::Return};
    return kAll;
}

const char* captionOf(Button b) {
    switch (b) {
        case Button::First:
            return "第一筆";
        case Button::Prev:
            return "上一筆";
        case Button::Next:
            return "下一筆";
        case Button::Bottom:
            return "最末筆";
        case Button::Append:
            return "新增";
        case Button::Modify:
            return "修改";
        case Button::Delete:
            return "刪除";
        case Button::Save:
            return "儲存";
        case Button::Cancel:
            return "取消";
        case Button::Search:
            return "查詢";
        case Button::Print:
            return "列印";
        case Button::Return:
            return "回主畫面";
    }
    // Reached only by a value with no case above. With no default label, compilers can warn when
    // an enumerator is left out.
    return "";
}

// The twelve letters are all different. D, M and S belong to the main menu, so Delete, Modify and
// Save answer to R, O and W.
char accessKeyOf(Button b) {
    switch (b) {
        case Button::First:
            return 'T';
        case Button::Prev:
            return 'P';
        case Button::Next:
            return 'N';
        case Button::Bottom:
            return 'B';
        case Button::Append:
            return 'A';
        case Button::Modify:
            return 'O';
        case Button::Delete:
            return 'R';
        case Button::Save:
            return 'W';
        case Button::Cancel:
            return 'C';
        case Button::Search:
            return 'L';
        case Button::Print:
            return 'I';
        case Button::Return:
            return 'H';
    }
    return 0;
}

std::string buttonText(const char* caption, char key) {
    // The ampersand marks the next character as the access key. One already in the caption is not
    // escaped.
    return std::string(caption) + "(&" + key + ")";
}

std::string buttonText(Button b) {
    return buttonText(captionOf(b), accessKeyOf(b));
}

}  // namespace go::forms
