// Any bytes as a 50-byte address field: the parser, the postal-code move and the replacement
// never crash, and from text made of whole characters they never make a text that ends inside
// a character, nor one longer than the field.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "address_tools/address_parser.h"
#include "address_tools/postal_code.h"
#include "address_tools/text_replacement.h"
#include "platform/text/big5_text.h"

namespace {

constexpr size_t kWidth = 50;

bool whole(std::string_view s) {
    return go::text::cutView(s, s.size()).size() == s.size();
}

void require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace go::address_tools;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte picks how much of the rest is the replaced text.
    const size_t split = size == 0 ? 0 : static_cast<uint8_t>(bytes[0]) % 8;
    const std::string_view rest = size == 0 ? bytes : bytes.substr(1);
    const std::string field = go::text::padRight(rest.substr(std::min(split, rest.size())), kWidth);
    const std::string from(rest.substr(0, std::min(split, rest.size())));
    const bool wholeField = whole(field);

    if (auto parts = parseAddress(field)) {
        require(parts->tmp.find(' ') == std::string::npos);
        (void)partsLength(*parts);
        (void)joinedAddress(*parts);
        if (wholeField) {
            for (const std::string* p : {&parts->city, &parts->area, &parts->road, &parts->lane,
                                         &parts->alley, &parts->no, &parts->no1, &parts->floor})
                require(whole(*p));
        }
    }

    const CodeMove moved = moveCode(field, kWidth);
    require(moved.addr.size() == kWidth);
    if (wholeField) require(whole(moved.addr));
    (void)codeForm(field);

    const Replacement r = replaceChars(field, from, "\xB7\x73\xA5\x5F\xA5\xAB");  // 新北市
    const Fitted fitted = fitToField(r.text, kWidth);
    require(fitted.value.size() == kWidth);
    if (wholeField) require(whole(fitted.value));
    return 0;
}
