#pragma once
// The income screen's tables through the table engine, in the screen's own workspace: the
// fee-year table f<code> as `fee` (every change written at once), the member table c<code> as
// `member` (read only) and the income table i<code> as `income` in the order of its tag `date`
// with row buffering; the IncomeStore and the search's rows over them.

#include <string>

#include "income/income_search.h"
#include "income/income_store.h"
#include "platform/xbase/workspace.h"

namespace go::income {

struct IncomeHandles {
    xbase::Handle* income = nullptr;
    xbase::Handle* member = nullptr;
    xbase::Handle* fee = nullptr;
};

// Opens the three tables of association `code` in `dir` in `ws`. The errors of opening; nothing
// stays open on failure.
Result<IncomeHandles> openIncomeTables(xbase::Workspace& ws, const std::string& dir,
                                       const std::string& code);
void closeIncomeTables(xbase::Workspace& ws);

class EngineIncomeStore final : public IncomeStore, public IncomeRows {
public:
    // `persons`: the pick list shows name and mailing address (kind "01"), otherwise the
    // business name and address.
    EngineIncomeStore(IncomeHandles handles, bool persons) : m_h(handles), m_persons(persons) {}

    std::vector<PickEntry> currentMembers() const override;
    std::string joiningDate(std::string_view indx) const override;
    std::vector<members::FeeRow> feeRowsOf(std::string_view indx) const override;
    Result<uint32_t> appendFee(std::string_view indx, std::string_view year) override;
    Status deleteFee(uint32_t recno) override;
    std::vector<ReceiptRow> receiptsNumbered(std::string_view ino) const override;
    std::vector<IncomeHit> incomeRows() const override;

private:
    IncomeHandles m_h;
    bool m_persons;
};

}  // namespace go::income
