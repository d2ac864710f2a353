#pragma once
// How a script names what it acts on, resolved against a HeadlessScreen: a field by the field or
// column it edits (ASCII case ignored) or else by its caption, a control by its caption (the nth
// of those that share it), a list by its name or caption, a row by its position or its first
// column; and what typing a text into a field leaves in it.

#include <optional>
#include <string>
#include <vector>

#include "forms/headless_screen.h"

namespace go::forms {

// The name a field goes by in a script and in the focus: its field name, or its caption key when
// it edits none.
std::string fieldKey(const HeadlessField& f);

// The field `name` names, or empty.
std::optional<HeadlessField> findField(const std::vector<HeadlessField>& fields,
                                       const std::string& name);
// Index in `controls` of the nth (from 1) control captioned `caption`, or empty.
std::optional<size_t> findControl(const std::vector<HeadlessControl>& controls,
                                  const std::string& caption, int nth);
// The list `name` names; with an empty name the pick list that is shown, or else the first
// list of the layout that is shown.
std::optional<HeadlessList> findList(const std::vector<HeadlessList>& lists,
                                     const std::string& name);

// The row of `list` whose first column (the text up to two blanks, trimmed) is `utf8`.
std::optional<size_t> rowWithFirstColumn(const HeadlessList& list, const std::string& utf8);

struct TypedContent {
    std::string stored;             // Big5
    std::vector<char32_t> refused;  // characters without a Big5 code, in the order typed
};

// What a field holds after its content was selected and `utf8` typed: through the field's mask
// and byte limit; a one-line field drops line breaks and other control characters; a multi-line
// field stores line breaks as CR LF. Characters without a Big5 code are refused, as the entry
// fields refuse them.
TypedContent typedContent(const HeadlessField& field, const std::string& utf8);

}  // namespace go::forms
