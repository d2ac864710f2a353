/*
 * Binds three script names to the mailing logic without building any window. The import and the
 * mailing screen are opened on the program's engine and data directory and then wrapped for
 * headless use, while the check runs to its end inside the call.
 */
#include "mailing/mailing_screens.h"

#include "mailing/email_check.h"
#include "mailing/mailing_headless.h"

namespace go::mailing {

void registerHeadlessMailingScreens(forms::HeadlessRegistry& registry, forms::Program& program) {
    // The lambda keeps a reference to `program`, so `program` must outlive the registry's use of
    // it.
    registry.addScreen("tr_email", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            EmailImport::open(program.engine, program.dataDir, dialogs),
            [](std::shared_ptr<EmailImport> s) { return new EmailImportHeadless(std::move(s)); });
    });
    registry.addProgram("email_chk", [&program](ui::Dialogs& dialogs) {
        xbase::Workspace ws(program.engine);
        checkEmails(ws, program.dataDir, dialogs);
    });
    registry.addScreen("send_email", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            SendEmail::open(program.engine, program.dataDir, systemMailFinder(program.dataDir),
                            dialogs),
            [](std::shared_ptr<SendEmail> s) { return new SendEmailHeadless(std::move(s)); });
    });
}

}  // namespace go::mailing
