/*
 * Builds the phrase library window over an opened screen and hands it the shared parts.
 */
#include "utilities/sentence_screen_view.h"

namespace go::utilities {

forms::ListScreenView* makeSentenceScreenView(std::shared_ptr<SentenceScreenParts> parts) {
    using forms::Button;
    // Taken before parts is moved from, since the order of evaluating call arguments is not fixed.
    SentenceScreen& screen = parts->screen;
    return new forms::ListScreenView("sentence", QString::fromUtf8("詞庫建立作業"), screen,
                                     sentenceFields(),
                                     {Button::Append, Button::Modify, Button::Save, Button::Cancel,
                                      Button::Delete, Button::Return},
                                     std::move(parts));
}

}  // namespace go::utilities
