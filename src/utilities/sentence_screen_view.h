#pragma once
// The view of the phrase library screen `sentence`.

#include <memory>

#include "utilities/list_screen_view.h"
#include "utilities/phrase_table.h"

namespace go::utilities {

ListScreenView* makeSentenceScreenView(std::shared_ptr<SentenceScreenParts> parts);

}  // namespace go::utilities
