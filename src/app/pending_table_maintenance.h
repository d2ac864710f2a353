#pragma once
// Table maintenance until the table engine offers pack and reindex: every table is reported as
// not reorganised (and left untouched), so the command never claims a success it did not have.

#include "shell/reorganisation.h"

namespace go::app {

class PendingTableMaintenance final : public shell::TableMaintenance {
public:
    Status packAndReindex(const std::string& table) override {
        return {StatusCode::Invalid, table + ": the table engine cannot pack yet"};
    }
};

}  // namespace go::app
