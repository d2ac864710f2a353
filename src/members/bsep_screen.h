#pragma once
// The business-category screen `bsep` ("業別資料維護作業"): the categories in the order of the
// tag bsep in a list showing code and name, the fields 業別代號 and 業別名稱, and the list-screen
// cycle with the four navigation buttons. Both fields are required; neither has to be unique.

#include <vector>

#include "forms/list_cycle.h"
#include "forms/list_field.h"

namespace go::members {

class BsepScreen final : public forms::ListCycle {
public:
    BsepScreen(forms::MainTable& table, ui::Dialogs& dialogs);

protected:
    std::string listText() const override;
    bool checkSave() override;
};

// 業別代號 and 業別名稱, as the screen lays them out.
const std::vector<forms::ListField>& bsepFields();

}  // namespace go::members
