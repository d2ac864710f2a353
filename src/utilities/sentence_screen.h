#pragma once
// The phrase library screen `sentence` ("詞庫建立作業"): the phrases of the shared table in
// stored order in a list, the one field "詞庫名稱" edited through the list-screen cycle. A phrase
// whose first 20 bytes are blank is refused.

#include <vector>

#include "forms/list_cycle.h"
#include "forms/list_field.h"

namespace go::utilities {

class SentenceScreen final : public forms::ListCycle {
public:
    SentenceScreen(forms::MainTable& table, ui::Dialogs& dialogs);

protected:
    bool checkSave() override;
};

// 詞庫名稱, the one field.
const std::vector<forms::ListField>& sentenceFields();

}  // namespace go::utilities
