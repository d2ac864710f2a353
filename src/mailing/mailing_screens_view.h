#pragma once
// Registers the e-mail tools with the program: the import tr_email (its file picker first; a
// cancelled picker opens nothing), the check email_chk and the mailing screen send_email.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::ui {
class ScreenWindow;
}

namespace go::mailing {

void registerMailingScreens(forms::ScreenRegistry& registry, forms::Program& program);

// The mailing screen over email_tmp of the program's data directory, or the error of reading it.
Result<ui::ScreenWindow*> makeSendEmailView(forms::Program& program, ui::Dialogs& dialogs);

}  // namespace go::mailing
