/*
 * Accepts or refuses one bare mail address by its characters and its shape, without looking up the
 * domain. The character test runs first, so the later steps deal only with printable ASCII. The
 * address is then split at its single @, and each half has its own rules for dots.
 */
#include "platform/mail/mail_address.h"

#include <string>

namespace go::mail {
namespace {

// Characters a bare address never holds unquoted: list separators, brackets of a display name
// or a route, comments, quoting and blanks.
bool special(char c) {
    return std::string_view(" \t,;:<>()[]\\\"").find(c) != std::string_view::npos;
}

// No dot is required, so a@localhost passes.
bool validDomain(std::string_view domain) {
    if (domain.empty() || domain.front() == '.' || domain.back() == '.') return false;
    if (domain.find("..") != std::string_view::npos) return false;
    for (char c : domain) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

Status checkSingleAddress(std::string_view address) {
    if (address.empty()) return invalid("郵寄地址空白");
    for (char c : address) {
        // The cast keeps bytes above 0x7F from turning negative where char is signed. The range
        // leaves out blanks, line breaks, other control characters and UTF-8 bytes.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u > 0x7E || special(c)) return invalid("郵寄地址含有不允許的字元");
    }
    const size_t at = address.find('@');
    if (at == std::string_view::npos) return invalid("郵寄地址沒有 @");
    if (address.find('@', at + 1) != std::string_view::npos) return invalid("郵寄地址只能有一個 @");
    const std::string_view local = address.substr(0, at);
    if (local.empty() || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos)
        return invalid("郵寄地址 @ 之前不正確");
    if (!validDomain(address.substr(at + 1))) return invalid("郵寄地址 @ 之後不正確");
    return Status::ok();
}

}  // namespace go::mail
