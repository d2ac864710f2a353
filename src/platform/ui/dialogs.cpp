#include "platform/ui/dialogs.h"

#include <algorithm>

namespace go::ui {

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

Answer effectiveDefault(const Message& m) {
    const std::vector<Answer> answers = answersOf(m.buttons);
    if (std::find(answers.begin(), answers.end(), m.defaultButton) != answers.end()) {
        return m.defaultButton;
    }
    return answers.front();
}

}  // namespace go::ui
