// Any bytes given to the e-mail import's file reader give rows, never a crash; every value fits
// its column and ends on a whole character, the address has no blanks around it, the names and
// the ID number keep no apostrophe, and only addresses too long for the member field are
// refused.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mailing/email_file.h"
#include "platform/text/big5_text.h"

namespace {

void check(const std::string& value, size_t width) {
    if (value.size() > width || go::text::cut(value, width) != value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const go::mailing::EmailFile file = go::mailing::readEmailFile(bytes);
    for (const go::mailing::EmailRow& r : file.rows) {
        if (r.email.size() > go::mailing::kEmailWidth) std::abort();
        if (r.email != go::text::trim(r.email)) std::abort();
        check(r.cname, go::mailing::kCnameWidth);
        check(r.ename, go::mailing::kEnameWidth);
        check(r.idno, go::mailing::kIdnoWidth);
        for (const std::string* v : {&r.cname, &r.ename, &r.idno})
            if (v->find('\'') != std::string::npos) std::abort();
    }
    for (const go::mailing::RefusedRow& r : file.refused)
        if (r.row.email.size() <= go::mailing::kEmailWidth || r.number == 0) std::abort();
    return 0;
}
