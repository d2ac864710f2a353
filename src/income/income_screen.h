#pragma once
// The income screen `income_m` ("收入帳維護作業"): one receipt at a time in date order, on the
// record-screen cycle. Beyond the cycle it keeps the subtotal `total` on every change of an
// amount, puts the association's hot-key amounts into an amount field (F2-F5) and moves the
// focus along the hot-key chain, carries the date and receipt number of the last receipt saved
// in this opening into the next "新增", refuses a receipt number that the same ROC year already
// has (when the field is left and again on "儲存"), and, for every kind but "04", links the
// receipt to the member register: the member pick list, the fee-year panel "年度繳費狀況" and the
// annual-fee year prompt. Fee-year rows are written at once and stay whatever becomes of the
// receipt.
//
// Focus targets beyond field names: "append", "save", "year" (the fee-year box).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/roc_date.h"
#include "forms/record_cycle.h"
#include "income/income_store.h"
#include "income/member_pick.h"
#include "members/fee_years.h"

namespace go::income {

// Keys the screen handles itself.
enum class IncomeKey { F2, F3, F4, F5, Enter, Tab, Up, Down };

struct IncomeScreenSetup {
    std::string kind;              // tst1.no
    long money[4] = {0, 0, 0, 0};  // tst1.money1-money4
};

class IncomeScreen final : public forms::RecordCycle {
public:
    IncomeScreen(forms::MainTable& table, IncomeStore& store, ui::Dialogs& dialogs,
                 const data::Clock& clock, IncomeScreenSetup setup);

    // The focus reached a field (shows or hides the pick list).
    void focusEntered(const std::string& field);
    // A key in a field. True when the screen handled it and the key's own action is suppressed.
    bool key(const std::string& field, IncomeKey k);
    // A click on, or Enter in, row `row` of the pick list.
    void pick(size_t row);

    // Fee-year panel.
    void editYear(const std::string& typed);
    void leaveYear();
    // Del on year `index` of feeYears().
    void deleteYear(int index);

    // State for the view.
    std::string shown(const std::string& field) const override;
    const std::string& kind() const { return m_setup.kind; }
    long money(int key) const { return m_setup.money[key]; }
    bool fieldShown(const std::string& field) const;
    bool memberLink() const;
    bool insurancePanelShown() const { return !memberLink(); }
    bool insurancePanelEnabled() const { return mode() == forms::Mode::Edit; }
    std::string payerCaption() const;
    bool pickShown() const { return m_pickShown; }
    const MemberPickList& pickList() const { return m_pick; }
    std::optional<size_t> highlighted() const { return m_highlight; }
    const std::vector<members::FeeYear>& feeYears() const { return m_feeYears; }
    const std::string& yearText() const { return m_year; }
    bool yearEnabled() const { return mode() == forms::Mode::Edit; }
    // The date and receipt number the next "新增" starts from, once a receipt was saved.
    const std::optional<std::pair<std::string, std::string>>& carried() const { return m_carried; }

protected:
    void fillDefaults() override;
    void startModify() override;
    bool leaveField(const std::string& field) override;
    void edited(const std::string& field) override;
    bool checkSave() override;
    void beforeWrite() override;
    void afterWrite() override;
    void cancelled() override;
    void rowShown() override;

private:
    bool receiptTaken(const std::string& padded) const;
    bool checkReceipt();
    bool amountTyped(const std::string& field);
    // The sum of the eleven amounts as the buffer holds them.
    long long subtotal() const;
    bool putTotal();
    void pickFor(const std::string& field);
    void complete(size_t row);
    void hidePick();
    bool leaveMemberNumber();
    void annualFeePrompt();
    void reloadFees();
    bool recordYear(const std::string& year);
    void sorry(const std::string& text);

    IncomeStore& m_store;
    IncomeScreenSetup m_setup;
    MemberPickList m_pick;
    bool m_pickShown = false;
    std::string m_pickField;
    std::optional<size_t> m_highlight;
    std::vector<members::FeeYear> m_feeYears;
    std::string m_year;
    std::optional<std::pair<std::string, std::string>> m_carried;
    std::optional<std::pair<std::string, std::string>> m_writing;
    // The amounts as last accepted, to put back an entry that would overflow the subtotal.
    std::map<std::string, std::string> m_accepted;
};

}  // namespace go::income
