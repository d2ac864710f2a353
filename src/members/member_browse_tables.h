#pragma once
// The engine side of the search, the browse and the collection: the member rows, fee years and
// change log as the member screen has them open, the collection table muntmp with its exports,
// the last income date of every member from i03, and the mailing hand-over table email_tmp.

#include <map>
#include <string>

#include "members/member_collection.h"
#include "members/member_search_screen.h"
#include "platform/xbase/workspace.h"

namespace go::members {

// The written, undeleted member rows of `member` in its order, with their record numbers.
std::vector<MemberRow> readMemberRows(const xbase::Handle& member);

// The member tables through the handles of the shared workspace (aliases member, fee, c03bak).
class HandleMemberSource final : public MemberSource {
public:
    explicit HandleMemberSource(xbase::Workspace& ws) : m_ws(ws) {}
    std::vector<MemberRow> members() const override;
    std::vector<FeeRow> fees() const override;
    std::vector<ChangeLogRow> changeLog() const override;

private:
    xbase::Workspace& m_ws;
};

// muntmp in the data directory, muntmp1 as its work table, the exports beside them.
class EngineCollectionTables final : public CollectionTables {
public:
    EngineCollectionTables(xbase::Workspace& ws, std::string dir)
        : m_ws(ws), m_dir(std::move(dir)) {}
    Result<std::optional<xbase::Cursor>> load() override;
    Status store(const xbase::Cursor& collection) override;
    Status drop() override;
    Status writeExports(const std::string& text, const std::string& csv) override;

private:
    xbase::Workspace& m_ws;
    std::string m_dir;
};

// The greatest income date (YYYYMMDD) of every membership number in the income table i03 of
// `dir`, read through a handle that is closed again. An empty map when i03 is not there.
Result<std::map<std::string, std::string>> lastIncomeDates(xbase::Workspace& ws,
                                                           const std::string& dir);

// Replaces email_tmp in `dir` by `set` with all its columns.
Status writeMailingTable(xbase::Workspace& ws, const std::string& dir, const xbase::Cursor& set);

}  // namespace go::members
