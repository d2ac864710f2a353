/*
 * Builds the list window for the business categories from a shared bundle that holds the screen,
 * and fixes which buttons it offers and in what order.
 */
#include "members/bsep_screen_view.h"

namespace go::members {

forms::ListScreenView* makeBsepScreenView(std::shared_ptr<BsepScreenParts> parts) {
    using forms::Button;
    // Taken before the call because `parts` is moved in the same argument list, where evaluation
    // order is not fixed; a moved-from shared_ptr is empty.
    BsepScreen& screen = parts->screen;
    return new forms::ListScreenView(
        "bsep", QString::fromUtf8("業別資料維護作業"), screen, bsepFields(),
        {Button::Append, Button::Modify, Button::Save, Button::Cancel, Button::Delete,
         Button::First, Button::Prev, Button::Next, Button::Bottom, Button::Return},
        std::move(parts));
}

}  // namespace go::members
