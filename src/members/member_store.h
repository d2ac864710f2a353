#pragma once
// What the member screen reads and writes beside its buffered main table: the membership numbers
// of the written member rows, the fee-year table (written at once, no buffering), the change log
// and the reinstatement work table. The program implements it over the table engine
// (member_tables.h); controller tests use an in-memory version.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/status.h"

namespace go::members {

// A member row's values by field name (lower case), as stored (Big5, "T"/"F" for logicals).
using MemberValues = std::map<std::string, std::string, std::less<>>;

struct NumberRow {
    uint32_t recno = 0;
    std::string indx;
};

struct FeeRow {
    uint32_t recno = 0;
    std::string indx;
    std::string year;
};

// One row of the change log c03bak: the practice data as it was before a saved change.
struct ChangeLogRow {
    std::string indx, name, bname, baddr, bsep, otel, cdate;
    bool operator==(const ChangeLogRow&) const = default;
};

class MemberStore {
public:
    virtual ~MemberStore() = default;

    // The number of every written, undeleted row of the member table (withdrawn members
    // included), with its record number.
    virtual std::vector<NumberRow> memberNumbers() const = 0;

    // The written, undeleted member rows holding `indx`, with their record numbers.
    virtual std::vector<std::pair<uint32_t, MemberValues>> membersNumbered(
        std::string_view indx) const = 0;

    // Every undeleted fee-year row, in record order.
    virtual std::vector<FeeRow> feeRows() const = 0;
    // The undeleted fee-year rows of one member, in record order.
    virtual std::vector<FeeRow> feeRowsOf(std::string_view indx) const {
        std::vector<FeeRow> rows;
        for (FeeRow& r : feeRows())
            if (r.indx == indx) rows.push_back(std::move(r));
        return rows;
    }
    // Appends and writes a fee-year row at once; the new record number.
    virtual Result<uint32_t> appendFee(std::string_view indx, std::string_view year) = 0;
    // Marks a fee-year row deleted and writes it at once; NotFound when it is not there.
    virtual Status deleteFee(uint32_t recno) = 0;

    // Appends and writes one change-log row.
    virtual Status appendChangeLog(const ChangeLogRow& row) = 0;

    // Replaces the work table member_app_tmp by one row holding `row`, and reads it back: the
    // values the reinstated copy starts from.
    virtual Result<MemberValues> passThroughReinstatementTable(const MemberValues& row) = 0;
};

}  // namespace go::members
