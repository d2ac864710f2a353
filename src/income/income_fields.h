#pragma once
// The fields of the income screen `income_m`: captions, entry masks, which are amounts and how
// many digits each takes, the layout of an association kind (kind "04" shows the insurance
// premiums and hides the member link, the donation and the fees receivable), and the chain along
// which the hot keys move the focus.

#include <string>
#include <vector>

namespace go::income {

struct IncomeField {
    std::string name;
    std::string caption;   // UTF-8
    std::string mask;      // of the entry
    int digits = 0;        // amounts: the digits the field takes; 0 for text fields
    bool chinese = false;  // the input method is on
};

// Every entry field in tab order (the subtotal `total` last).
const std::vector<IncomeField>& incomeFields();
const IncomeField* findIncomeField(const std::string& name);
bool isAmountField(const std::string& name);
// The eleven amounts that make up `total`.
const std::vector<std::string>& summedAmounts();

// The amount fields shown for an association kind, and the shown fields in general.
bool fieldShown(const std::string& field, const std::string& kind);
// The payer's caption: "姓　　名" for kinds "01" and "04", "商號名稱" otherwise (UTF-8).
std::string payerCaption(const std::string& kind);
// The member pick list and the fee-year panel exist for every kind but "04".
bool hasMemberLink(const std::string& kind);

// Fields that stay read-only in the edit state.
inline bool isReadOnlyField(const std::string& field) {
    return field == "in12" || field == "in13" || field == "total";
}

// The next field after `field` along the hot-key chain, passing over fields that are hidden for
// `kind` or read-only; "note" at the end.
std::string nextInChain(const std::string& field, const std::string& kind);

}  // namespace go::income
