#pragma once
// Reads the association catalogue through the engine: the kinds of citem and the cursor tst1 of
// the working screens, built from citem and citem1 without keeping them open.

#include <optional>
#include <string>
#include <vector>

#include "data/association_selector.h"
#include "platform/xbase/workspace.h"

namespace go::data {

// Every undeleted row of citem through `kinds`, in the handle's order.
std::vector<KindRow> readKinds(const xbase::Handle& kinds);

// Reads tst1's inputs from the catalogue tables of `dataDir` (citem in its tag order, citem1 in
// stored order) through `workspace`, without keeping them open.
Result<std::vector<Tst1Row>> loadTst1(xbase::Workspace& workspace, const std::string& dataDir,
                                      const std::optional<std::string>& onlyKind = std::nullopt);

}  // namespace go::data
