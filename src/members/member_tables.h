#pragma once
// The member screen's tables through the table engine: the fee-year table f<code> under the alias
// `fee` (every change written at once), the member table c<code> under `member` in the order of
// its tag indx with row buffering, the change log c03bak (made empty with its fields when it is
// missing) and the reinstatement work table member_app_tmp, and the MemberStore over them.

#include <string>

#include "members/member_store.h"
#include "platform/xbase/workspace.h"

namespace go::members {

struct MemberHandles {
    xbase::Handle* member = nullptr;
    xbase::Handle* fee = nullptr;
    xbase::Handle* changeLog = nullptr;
};

// Opens the three tables of association `code` in `dir` in `ws` (aliases member, fee, c03bak),
// creating c03bak when it is missing. The errors of opening; nothing stays open on failure.
Result<MemberHandles> openMemberTables(xbase::Workspace& ws, const std::string& dir,
                                       const std::string& code);
// Closes what openMemberTables opened.
void closeMemberTables(xbase::Workspace& ws);

// Makes c03bak in `dir` when it is not there.
Status ensureChangeLog(xbase::Engine& engine, const std::string& dir);

// Opens the fee-year table f<code> under the alias `fee` with its in-memory order by membership
// number (the table has no index), which feeRowsIn() reads. The errors of opening.
Result<xbase::Handle*> useFeeTable(xbase::Workspace& ws, const std::string& dir,
                                   const std::string& code);

// The fee-year table through a handle, as the member and the income screens write it: the
// undeleted rows of one member in record order (through the order useFeeTable() keeps, or by
// reading every row without it), one row appended in one commit, one row deleted.
std::vector<FeeRow> feeRowsIn(const xbase::Handle& fee, std::string_view indx);
Result<uint32_t> appendFeeRow(xbase::Handle& fee, std::string_view indx, std::string_view year);
Status deleteFeeRow(xbase::Handle& fee, uint32_t recno);

class EngineMemberStore final : public MemberStore {
public:
    EngineMemberStore(xbase::Workspace& ws, std::string dir, MemberHandles handles);

    std::vector<NumberRow> memberNumbers() const override;
    std::vector<std::pair<uint32_t, MemberValues>> membersNumbered(
        std::string_view indx) const override;
    std::vector<FeeRow> feeRows() const override;
    std::vector<FeeRow> feeRowsOf(std::string_view indx) const override;
    Result<uint32_t> appendFee(std::string_view indx, std::string_view year) override;
    Status deleteFee(uint32_t recno) override;
    Status appendChangeLog(const ChangeLogRow& row) override;
    Result<MemberValues> passThroughReinstatementTable(const MemberValues& row) override;

private:
    xbase::Workspace& m_ws;
    std::string m_dir;
    MemberHandles m_h;
};

// The values of every member field of row `recno` of the member table, as stored (memos as
// their text, logicals "T"/"F").
MemberValues memberValuesOf(const xbase::Table& table, uint32_t recno);

}  // namespace go::members
