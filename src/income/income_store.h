#pragma once
// What the income screen reads and writes beside its buffered income table: the members offered
// by the pick list (read only), a member's joining date, the fee-year table (written at once, no
// buffering) and the receipt numbers of the written income rows. The program implements it over
// the table engine (income_tables.h); controller tests use an in-memory version.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "income/member_pick.h"
#include "members/member_store.h"
#include "platform/base/status.h"

namespace go::income {

struct ReceiptRow {
    uint32_t recno = 0;
    std::string date;  // ROC date text
    std::string ino;
};

class IncomeStore {
public:
    virtual ~IncomeStore() = default;

    // The members who have not withdrawn, with the name and address columns of the kind.
    virtual std::vector<PickEntry> currentMembers() const = 0;
    // The joining date `inday` of member `indx`; blank when there is no such member.
    virtual std::string joiningDate(std::string_view indx) const = 0;

    // The undeleted fee-year rows of one member, in record order.
    virtual std::vector<members::FeeRow> feeRowsOf(std::string_view indx) const = 0;
    // Appends and writes a fee-year row at once; the new record number.
    virtual Result<uint32_t> appendFee(std::string_view indx, std::string_view year) = 0;
    // Marks a fee-year row deleted and writes it at once.
    virtual Status deleteFee(uint32_t recno) = 0;

    // The written, undeleted income rows holding receipt number `ino` (ten digits).
    virtual std::vector<ReceiptRow> receiptsNumbered(std::string_view ino) const = 0;
};

}  // namespace go::income
