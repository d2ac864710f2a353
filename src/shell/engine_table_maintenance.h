#pragma once
// The reorganisation's table work through the engine: pack (deleted rows removed, new files
// renamed over the old) and then every tag rebuilt, each needing exclusive use.

#include "platform/xbase/engine.h"
#include "shell/reorganisation.h"

namespace go::shell {

class EngineTableMaintenance final : public shell::TableMaintenance {
public:
    EngineTableMaintenance(xbase::Engine& engine, std::string dataDir)
        : m_engine(engine), m_dir(std::move(dataDir)) {}

    Status packAndReindex(const std::string& table) override {
        if (!m_engine.tableExists(m_dir, table)) return notFound(table + ": the table is missing");
        GO_TRY(m_engine.pack(m_dir, table));
        return m_engine.reindex(m_dir, table);
    }
    std::vector<std::string> foreignTags(const std::string& table) override {
        if (!m_engine.tableExists(m_dir, table)) return {};
        Result<std::vector<std::string>> tags = m_engine.foreignTags(m_dir, table);
        return tags ? *tags : std::vector<std::string>{};
    }
    Status retag(const std::string& table, const std::vector<std::string>& tags) override {
        return m_engine.retag(m_dir, table, tags);
    }

private:
    xbase::Engine& m_engine;
    std::string m_dir;
};

}  // namespace go::shell
