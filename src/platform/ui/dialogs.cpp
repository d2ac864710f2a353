/*
 * Works out which answers a message box offers and which is its default, and words and shows the
 * refusal of a character without a Big5 code.
 */
#include "platform/ui/dialogs.h"

#include "platform/text/cp950.h"

#include <algorithm>

namespace go::ui {

// The order counts: effectiveDefault() falls back on the first entry, so the list must not be
// empty.
std::vector<Answer> answersOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {Answer::Ok};
        case Buttons::OkCancel:
            return {Answer::Ok, Answer::Cancel};
        case Buttons::YesNo:
            return {Answer::Yes, Answer::No};
        case Buttons::YesNoCancel:
            return {Answer::Yes, Answer::No, Answer::Cancel};
        case Buttons::RetryCancel:
            return {Answer::Retry, Answer::Cancel};
        case Buttons::AbortRetryIgnore:
            return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    return {Answer::Ok};
}

// A YesNo message whose defaultButton was left at Ok gets Yes.
Answer effectiveDefault(const Message& m) {
    const std::vector<Answer> answers = answersOf(m.buttons);
    if (std::find(answers.begin(), answers.end(), m.defaultButton) != answers.end()) {
        return m.defaultButton;
    }
    return answers.front();
}

std::string characterRefusal(char32_t c) {
    std::string name;
    text::appendUtf8(name, c);
    return "「" + name +
           "」沒有 Big5 字碼，存檔時會遺失，所以無法輸入。\n"
           "如本會已為此字造字，請將此字與造字碼加入資料目錄的 userchars.txt。";
}

void refuseCharacter(Dialogs& dialogs, char32_t c) {
    // The bell goes first because the box is modal and returns only once it is answered.
    dialogs.bell();
    dialogs.inform(characterRefusal(c), "注意", Icon::Exclamation);
}

}  // namespace go::ui
