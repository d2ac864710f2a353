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
    return "";
}

}  // namespace go::forms
