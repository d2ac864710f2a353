/*
 * Answers member queries by walking the written rows of a MemoryTable and keeps fees and change
 * log entries in vectors of its own. Record numbers are positions counted from 1, in the table as
 * in the fee vector. Deleting a fee sets a flag, which feeRows filters on, so the numbers of later
 * fees stay put.
 */
#pragma once
// A MemberStore in memory for controller tests. The member numbers and rows come from the
// MemoryTable the screen works on (its written rows), so the store sees what the table holds.

#include <algorithm>

#include "members/member_store.h"
#include "tests/support/memory_table.h"

namespace go::members::testing {

class MemoryMemberStore final : public MemberStore {
public:
    // Keeps a reference, not a copy, so the table must outlive the store and rows written later
    // are seen by the next query.
    explicit MemoryMemberStore(const testing_support::MemoryTable& members) : m_members(members) {}

    std::vector<NumberRow> memberNumbers() const override {
        std::vector<NumberRow> rows;
        uint32_t recno = 0;
        for (const auto& r : m_members.written()) {
            ++recno;  // record numbers match the table while no row was deleted
            auto it = r.find("indx");
            // A row without the field still yields an entry, with an empty number.
            rows.push_back({recno, it == r.end() ? std::string() : it->second});
        }
        return rows;
    }
    std::vector<std::pair<uint32_t, MemberValues>> membersNumbered(
        std::string_view indx) const override {
        std::vector<std::pair<uint32_t, MemberValues>> out;
        uint32_t recno = 0;
        for (const auto& r : m_members.written()) {
            ++recno;
            auto it = r.find("indx");
            // Compares exactly, without trimming: "12" does not find "12 ". A row lacking the
            // field is passed over even when indx is empty.
            if (it != r.end() && it->second == indx)
                out.emplace_back(recno, MemberValues(r.begin(), r.end()));
        }
        return out;
    }
    std::vector<FeeRow> feeRows() const override {
        std::vector<FeeRow> live;
        for (const auto& f : fees)
            if (!f.deleted) live.push_back(f.row);
        return live;
    }
    Result<uint32_t> appendFee(std::string_view indx, std::string_view year) override {
        // Deleted fees stay in the vector, so numbers are not reused: after three appends and one
        // delete the next fee is 4.
        const auto recno = static_cast<uint32_t>(fees.size() + 1);
        fees.push_back({{recno, std::string(indx), std::string(year)}, false});
        return recno;
    }
    Status deleteFee(uint32_t recno) override {
        // The range tests come first so that recno - 1 is a valid index when the flag is read.
        // Deleting the same fee twice gives notFound the second time.
        if (recno == 0 || recno > fees.size() || fees[recno - 1].deleted)
            return notFound("no fee row " + std::to_string(recno));
        fees[recno - 1].deleted = true;
        return Status::ok();
    }
    Status appendChangeLog(const ChangeLogRow& row) override {
        changeLog.push_back(row);
        return Status::ok();
    }
    Result<MemberValues> passThroughReinstatementTable(const MemberValues& row) override {
        // Counts the calls for the test to check and hands the row back unchanged.
        ++reinstatementCopies;
        return row;
    }

    struct StoredFee {
        FeeRow row;
        bool deleted;
    };
    std::vector<StoredFee> fees;
    std::vector<ChangeLogRow> changeLog;
    int reinstatementCopies = 0;

private:
    const testing_support::MemoryTable& m_members;
};

}  // namespace go::members::testing
