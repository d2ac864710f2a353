/*
 * Compares names without ASCII case and finds a field by scanning in descriptor order, so the
 * first of two equal names wins.
 */
#include "platform/xbase/field.h"

#include "platform/base/ascii.h"

namespace go::xbase {

bool namesEqual(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(a, b);
}

int FieldList::fieldIndex(std::string_view name) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (namesEqual(m_fields[i].name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace go::xbase
