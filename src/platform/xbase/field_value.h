#pragma once
// Field bytes to values and back, for every field type the engine writes (C N F L D I B Y) and a
// raw text view of the others. Memo fields are not handled here: their bytes are a pointer.
//
// Value (expr::Value, through key_expr.h) is the one typed value of the engine: Text holds Big5
// bytes, Number a double, Date the text YYYYMMDD (8 blanks for no date), Logical a bool. The
// engine holds a null cell as no value (std::optional), never as a Null value.

#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/xbase/field.h"
#include "platform/xbase/key_expr.h"

namespace go::xbase {

// The stored bytes of an empty field: blanks for C N F D L, zero bytes for the binary types.
std::string blankField(const FieldDef& field);

// The value of the stored bytes: C and unknown types as Text (the bytes as they are, blanks kept),
// N F I B Y as Number (blank or unreadable digits give 0), D as Date, L as Logical (blank or
// '?' false), T as Text "YYYYMMDDhhmmss".
Value decodeField(const FieldDef& field, std::string_view raw);

// The stored bytes for `value`, exactly field.length long. The value's kind must suit the field
// (Text for C, Number for numeric types, Date or Text YYYYMMDD for D, Logical for L); text longer
// than a C field is cut on a whole Big5 character. Fails with Invalid naming the field for a
// number too wide for its field, a malformed date or a kind that does not suit.
Result<std::string> encodeField(const FieldDef& field, const Value& value);

// Converts a value of any kind to the kind `field` takes, as appending by field name does:
// numbers to text as their shortest decimal form, text to numbers by their leading digits
// (none: 0), dates to text YYYYMMDD and back, logicals to "T"/"F" and back from T t Y y.
Value convertFor(const FieldDef& field, const Value& value);

// The value of a stored text form, as screens hold values: C as it stands, N F I B Y from digits
// (blank: 0), D from YYYYMMDD or blanks, L from T/F/Y/N or blank. Invalid for a text that is not
// a number, a date or a logical for such a field.
Result<Value> parseFieldText(const FieldDef& field, std::string_view text);

// The shortest decimal text of a number (no trailing zeros, no "-0").
std::string numberText(double value);

}  // namespace go::xbase
