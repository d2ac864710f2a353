#pragma once
// The check every recipient passes before a message is composed: one bare address
// (local-part@domain), printable ASCII, nothing that a mail header or an address list would read
// as a second address, a display name, a comment or a line break.

#include <string_view>

#include "platform/base/status.h"

namespace go::mail {

// Ok for one address; Invalid with a short Chinese reason otherwise.
Status checkSingleAddress(std::string_view address);

}  // namespace go::mail
