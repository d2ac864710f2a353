#pragma once
// The catalogue screen's tables in a workspace: citem in the order of its tag, citem1 buffered
// (table buffering) and filtered to the chosen kind, and the creation of a new association's
// tables in the data directory.

#include <memory>
#include <string>

#include "platform/xbase/workspace.h"
#include "screens/catalogue_screen.h"
#include "screens/engine_main_table.h"

namespace go::screens {

class EngineCatalogue final : public CatalogueAccess {
public:
    // Opens citem and citem1 of `dataDir` in `workspace` (aliases "citem" and "citem1").
    static Result<std::unique_ptr<EngineCatalogue>> open(xbase::Workspace& workspace,
                                                         const std::string& dataDir);
    ~EngineCatalogue() override;

    std::vector<KindRow> kinds() override;
    MainTable& associations() override { return *m_table; }
    void filterKind(const std::string& itemNo) override;
    std::vector<std::string> allCodes() override;
    Status createTables(const std::string& code, const std::string& kind) override;

private:
    EngineCatalogue(xbase::Workspace& ws, std::string dir, xbase::Handle& kinds,
                    xbase::Handle& catalogue);

    xbase::Workspace& m_ws;
    std::string m_dir;
    xbase::Handle& m_kinds;
    xbase::Handle& m_catalogue;
    std::unique_ptr<EngineMainTable> m_table;
};

// Reads tst1's inputs from the catalogue tables of `dataDir` (citem in its tag order, citem1 in
// stored order) through `workspace`, without keeping them open.
Result<std::vector<Tst1Row>> loadTst1(xbase::Workspace& workspace, const std::string& dataDir,
                                      const std::optional<std::string>& onlyKind = std::nullopt);

}  // namespace go::screens
