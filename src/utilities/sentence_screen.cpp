/*
 * Sets up the one-field phrase list for the list cycle and refuses to save a blank phrase, telling
 * the user and returning the focus to the field.
 */
#include "utilities/sentence_screen.h"

#include "platform/text/big5_text.h"

namespace go::utilities {
namespace {

forms::ListScreenSpec sentenceSpec() {
    forms::ListScreenSpec s;
    s.fields = {"sentence"};
    s.deleteQuestion.caption = "刪除紀錄->細項資料";
    return s;
}

}  // namespace

const std::vector<forms::ListField>& sentenceFields() {
    static const std::vector<forms::ListField> kFields = {
        {"sentence", "詞庫名稱", ui::EntryMask::text(40), true}};
    return kFields;
}

SentenceScreen::SentenceScreen(forms::MainTable& table, ui::Dialogs& dialogs)
    : forms::ListCycle(table, dialogs, sentenceSpec()) {}

bool SentenceScreen::checkSave() {
    const std::string value = table().get("sentence");
    // Text that starts after the 20th byte does not count: 20 blanks followed by a word are
    // refused.
    if (text::isBlank(std::string_view(value).substr(0, 20))) {
        dialogs().inform("詞庫欄位空白,請重新輸入", "注意", ui::Icon::Information);
        setFocus("sentence");
        return false;
    }
    return true;
}

}  // namespace go::utilities
