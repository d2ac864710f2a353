/*
 * Adapts the general list-screen cycle to the business categories. The base class gets the two
 * field names and the navigation setting, then relies on the overrides here for a list line and
 * for the check before saving.
 */
#include "members/bsep_screen.h"

#include "platform/text/big5_text.h"

namespace go::members {
namespace {

forms::ListScreenSpec bsepSpec() {
    forms::ListScreenSpec s;
    s.fields = {"bsep_no", "bsep"};
    s.hasNavigation = true;
    return s;
}

}  // namespace

const std::vector<forms::ListField>& bsepFields() {
    static const std::vector<forms::ListField> kFields = {
        {"bsep_no", "業別代號", ui::EntryMask::text(2), false},
        {"bsep", "業別名稱", ui::EntryMask::text(20), true}};
    return kFields;
}

BsepScreen::BsepScreen(forms::MainTable& table, ui::Dialogs& dialogs)
    : forms::ListCycle(table, dialogs, bsepSpec()) {}

std::string BsepScreen::listText() const {
    // The code is padded so that names line up: "1" is followed by three blanks, "01" by two.
    return text::padRight(table().get("bsep_no"), 2) + "  " + table().get("bsep");
}

bool BsepScreen::checkSave() {
    if (text::isBlank(table().get("bsep_no")) || text::isBlank(table().get("bsep"))) {
        dialogs().inform("業別代號或名稱空白,請重新輸入", "注意", ui::Icon::Information);
        // The focus goes to the code even when only the name is blank.
        setFocus("bsep_no");
        return false;
    }
    return true;
}

}  // namespace go::members
