#pragma once
// The entry fields of the member screen: field name, caption (UTF-8), group, entry mask and
// whether the Chinese input method is on while the field has the focus. The controller reads the
// masks (the phrase list types through them), the view lays the fields out from this table.

#include <string>
#include <string_view>
#include <vector>

namespace go::members {

enum class MemberGroup { Basic, Practice, Certificates, Withdrawal };

struct MemberField {
    std::string name;     // field of the member table
    std::string caption;  // UTF-8; empty for the qualification route and certificate numbers
    MemberGroup group = MemberGroup::Basic;
    std::string mask;  // entry mask; for the remarks (a memo) empty
    bool chinese = false;
};

// Every entry field in tab order (check boxes and the fee-year entry are not among them).
const std::vector<MemberField>& memberEntryFields();
// The field named `name`, or nullptr.
const MemberField* findMemberField(std::string_view name);

// Every field of the member row as the table lays it out (lower case), for copying a row.
const std::vector<std::string>& memberRowFields();

// The six date fields whose mask follows the state, and the dates that are checked on leaving.
const std::vector<std::string>& memberDateFields();

// Fields with the phrase list on F5, and fields with the clipboard menu.
bool offersPhraseList(std::string_view field);
bool offersClipboardMenu(std::string_view field);

// The mask of the new paid year.
inline constexpr const char* kYearMask = "999";

}  // namespace go::members
