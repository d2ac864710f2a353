#pragma once
// Big5 bytes written in a test as readable Chinese: big5("王小明") is "\xA4\xFD\xA4\x70\xA9\xFA".

#include <string>

namespace go::testing_support {

std::string big5(const char* utf8);

}  // namespace go::testing_support
