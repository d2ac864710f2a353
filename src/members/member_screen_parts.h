#pragma once
// Opening the member and business-category screens on a data directory: the current association
// of kind 01 (the first row of tst1), its tables in the shared workspace, the category names and
// the phrases, and the controller over them. The parts close their tables when they go.

#include <memory>
#include <string>

#include "forms/engine_main_table.h"
#include "forms/list_screen_parts.h"
#include "members/bsep_screen.h"
#include "members/business_categories.h"
#include "members/member_screen.h"
#include "members/member_tables.h"

namespace go::members {

struct MemberScreenParts {
    ~MemberScreenParts();
    xbase::Workspace* ws = nullptr;
    std::string associationCode;
    std::unique_ptr<EngineMemberStore> store;
    std::unique_ptr<forms::EngineMainTable> table;
    std::unique_ptr<MemberScreen> screen;
};

// NotFound when the catalogue has no association of kind 01; the errors of opening the tables.
Result<std::shared_ptr<MemberScreenParts>> openMemberScreen(xbase::Workspace& ws,
                                                            const std::string& dir,
                                                            ui::Dialogs& dialogs,
                                                            const data::Clock& clock);

// The rows of bsep in stored order, read through a handle that is closed again.
Result<std::vector<Category>> readCategories(xbase::Workspace& ws, const std::string& dir);

using BsepScreenParts = forms::ListScreenParts<BsepScreen>;

// The category table under the alias bsep in the order of its tag bsep, row-buffered.
Result<std::shared_ptr<BsepScreenParts>> openBsepScreen(xbase::Workspace& ws,
                                                        const std::string& dir,
                                                        ui::Dialogs& dialogs);

}  // namespace go::members
