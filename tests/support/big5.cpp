/*
 * Converts UTF-8 test text to the bytes of code page 950.
 */
#include "tests/support/big5.h"

#include "platform/text/cp950.h"

namespace go::testing_support {

std::string big5(const char* utf8) {
    return text::encodeFromUtf8(utf8);
}

}  // namespace go::testing_support
