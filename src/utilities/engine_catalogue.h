#pragma once
// The catalogue screen's tables in a workspace: citem in the order of its tag, citem1 buffered
// (table buffering) and filtered to the chosen kind, and the creation of a new association's
// tables in the data directory.

#include <memory>
#include <string>

#include "forms/engine_main_table.h"
#include "platform/xbase/workspace.h"
#include "utilities/catalogue_screen.h"

namespace go::utilities {

class EngineCatalogue final : public CatalogueAccess {
public:
    // Opens citem and citem1 of `dataDir` in `workspace` (aliases "citem" and "citem1").
    static Result<std::unique_ptr<EngineCatalogue>> open(xbase::Workspace& workspace,
                                                         const std::string& dataDir);
    ~EngineCatalogue() override;

    std::vector<data::KindRow> kinds() override;
    forms::MainTable& associations() override { return *m_table; }
    Status filterKind(const std::string& itemNo) override;
    std::vector<std::string> allCodes() override;
    bool tablesInTheWay(const std::string& code, const std::string& kind) override;
    Status createTables(const std::string& code, const std::string& kind) override;

private:
    EngineCatalogue(xbase::Workspace& ws, std::string dir, xbase::Handle& kinds,
                    xbase::Handle& catalogue);

    xbase::Workspace& m_ws;
    std::string m_dir;
    xbase::Handle& m_kinds;
    xbase::Handle& m_catalogue;
    std::unique_ptr<forms::EngineMainTable> m_table;
};

}  // namespace go::utilities
