#pragma once
// The view of the phrase library screen `sentence`.

#include <memory>

#include "forms/list_screen_view.h"
#include "utilities/phrase_table.h"

namespace go::utilities {

forms::ListScreenView* makeSentenceScreenView(std::shared_ptr<SentenceScreenParts> parts);

}  // namespace go::utilities
