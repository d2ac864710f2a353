#pragma once
// The e-mail tools as a script opens them: the import tr_email, the check email_chk and the
// mailing screen send_email.

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::mailing {

void registerHeadlessMailingScreens(forms::HeadlessRegistry& registry, forms::Program& program);

}  // namespace go::mailing
