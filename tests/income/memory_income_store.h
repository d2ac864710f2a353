/*
 * Serves two interfaces from one object, so a controller and a search can look at the same data.
 * Questions about members and fee years are answered from two public vectors that a test may fill
 * or inspect directly. Receipts are not held here: each call walks the rows written to the
 * borrowed MemoryTable again, so a receipt written since the last call is found. Record numbers
 * count from 1 in both the fee vector and the income rows.
 */
#pragma once
// An IncomeStore in memory for the controller tests: members (withdrawn ones marked), fee-year
// rows, and the receipts read from the income MemoryTable's written rows. The tests delete no
// income row, so a written row's record number is its place among them.

#include <algorithm>
#include <string>
#include <vector>

#include "income/income_search.h"
#include "income/income_store.h"
#include "tests/support/memory_table.h"

namespace go::income::testing {

struct Member {
    std::string indx, name, addr, inday;
    bool withdrawn = false;
};

class MemoryIncomeStore final : public IncomeStore, public IncomeRows {
public:
    // Keeps a reference, so the table must outlive the store.
    explicit MemoryIncomeStore(const testing_support::MemoryTable& income) : m_income(income) {}

    std::vector<PickEntry> currentMembers() const override {
        std::vector<PickEntry> out;
        for (const Member& m : members)
            if (!m.withdrawn) out.push_back({m.indx, m.name, m.addr});
        return out;
    }
    // The first member with the number wins, withdrawn or not; an unknown number gives an empty
    // date.
    std::string joiningDate(std::string_view indx) const override {
        for (const Member& m : members)
            if (m.indx == indx) return m.inday;
        return {};
    }
    std::vector<members::FeeRow> feeRowsOf(std::string_view indx) const override {
        std::vector<members::FeeRow> out;
        for (const auto& r : fees)
            if (r.indx == indx && !r.deleted) out.push_back({r.recno, r.indx, r.year});
        return out;
    }
    Result<uint32_t> appendFee(std::string_view indx, std::string_view year) override {
        // A deleted fee stays in the vector, so size + 1 is never a number already given out here.
        const auto recno = static_cast<uint32_t>(fees.size() + 1);
        fees.push_back({recno, std::string(indx), std::string(year), false});
        return recno;
    }
    Status deleteFee(uint32_t recno) override {
        if (recno == 0 || recno > fees.size()) return notFound("no fee row");
        // Marked, not erased: erasing would shift the later rows away from recno - 1. Deleting the
        // same row twice succeeds both times.
        fees[recno - 1].deleted = true;
        return Status::ok();
    }
    std::vector<ReceiptRow> receiptsNumbered(std::string_view ino) const override {
        std::vector<ReceiptRow> out;
        uint32_t recno = 0;
        for (const auto& row : m_income.written()) {
            // Counted before the match, so rows with another number, or with no "ino" at all,
            // still take up a record number.
            ++recno;
            auto it = row.find("ino");
            if (it != row.end() && it->second == ino)
                out.push_back({recno, row.at("date"), it->second});
        }
        return out;
    }
    std::vector<IncomeHit> incomeRows() const override {
        std::vector<IncomeHit> out;
        uint32_t recno = 0;
        for (const auto& row : m_income.written()) {
            IncomeHit hit;
            hit.rec = ++recno;
            for (const auto& [k, v] : row) hit.values[k] = v;
            out.push_back(std::move(hit));
        }
        return out;
    }

    struct Fee {
        uint32_t recno;
        std::string indx, year;
        bool deleted;
    };
    std::vector<Member> members;
    std::vector<Fee> fees;

private:
    const testing_support::MemoryTable& m_income;
};

}  // namespace go::income::testing
