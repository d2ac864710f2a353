/*
 * Holds the table of income fields and the rules that choose among them by kind. Kind "04" swaps
 * two groups: it shows in8, in9 and in10 and hides indx, in2 and in4. nextInChain follows a fixed
 * chain of fields and uses the same rule to pass over hidden ones. The tables are built on first
 * use and never change, so pointers and references into them stay valid.
 */
#include "income/income_fields.h"

#include <algorithm>
#include <map>

namespace go::income {
namespace {

// An amount entry is wide enough for its digits and their separators.
std::string amountMask(int digits) {
    // One separator goes before each further group of three: 7 digits give 7 + 6/3 = 9 places, 6
    // digits give 6 + 5/3 = 7.
    return std::string(static_cast<size_t>(digits + (digits - 1) / 3), '9');
}

IncomeField amount(const char* name, const char* caption, int digits) {
    return {name, caption, amountMask(digits), digits, false};
}

// Where a hot key moves the focus from each amount field.
const std::map<std::string, std::string>& chain() {
    static const std::map<std::string, std::string> next = {
        {"in1", "in2"},   {"in2", "in3"},  {"in3", "in4"},  {"in4", "in12"},
        {"in12", "in13"}, {"in13", "in7"}, {"in7", "note"}, {"in11", "note"},
        {"in8", "in9"},   {"in9", "in10"}, {"in10", "in7"}};
    return next;
}

}  // namespace

const std::vector<IncomeField>& incomeFields() {
    static const std::vector<IncomeField> fields = {
        {"date", "收款日期", "999/99/99", 0, false},
        {"ino", "收據號碼", "9999999999", 0, false},
        {"indx", "會籍編號", "!!!!", 0, false},
        {"company", "姓　　名", std::string(60, 'X'), 0, true},
        amount("in1", "入  會  費", 7),
        amount("in2", "樂        捐", 7),
        amount("in3", "常年會費", 7),
        amount("in4", "應收會費", 7),
        amount("in12", "異  動  費", 7),
        amount("in13", "業務活動\n經費收入", 7),
        amount("in7", "什  收  入", 7),
        amount("in8", "勞  保  費", 6),
        amount("in9", "健  保  費", 6),
        amount("in10", "眷屬健保", 6),
        amount("in11", "上  年  度\n結  餘  款", 8),
        {"note", "備        註", std::string(40, 'X'), 0, true},
        amount("total", "金額小計", 8),
    };
    return fields;
}

const IncomeField* findIncomeField(const std::string& name) {
    for (const IncomeField& f : incomeFields())
        if (f.name == name) return &f;
    return nullptr;
}

bool isAmountField(const std::string& name) {
    const IncomeField* f = findIncomeField(name);
    // Text, date and number fields carry 0 digits; "total" counts as an amount here although
    // summedAmounts leaves it out.
    return f != nullptr && f->digits > 0;
}

const std::vector<std::string>& summedAmounts() {
    static const std::vector<std::string> names = {"in1", "in2",  "in3",  "in4",  "in7", "in8",
                                                   "in9", "in10", "in11", "in12", "in13"};
    return names;
}

bool hasMemberLink(const std::string& kind) {
    return kind != "04";
}

bool fieldShown(const std::string& field, const std::string& kind) {
    const bool insurance = !hasMemberLink(kind);
    if (field == "in8" || field == "in9" || field == "in10") return insurance;
    if (field == "indx" || field == "in2" || field == "in4") return !insurance;
    return true;
}

std::string payerCaption(const std::string& kind) {
    return kind == "01" || kind == "04" ? "姓　　名" : "商號名稱";
}

std::string nextInChain(const std::string& field, const std::string& kind) {
    std::string at = field;
    // For kind "04", in3 leads to in4, which is hidden, and so on to in12 if that is not
    // read-only. The loop ends because every path in the chain reaches "note"; a new entry must
    // not close a circle.
    for (;;) {
        auto it = chain().find(at);
        // Fields outside the chain, such as "date", go straight to the note.
        if (it == chain().end()) return "note";
        at = it->second;
        if (at == "note") return at;
        if (fieldShown(at, kind) && !isReadOnlyField(at)) return at;
    }
}

}  // namespace go::income
