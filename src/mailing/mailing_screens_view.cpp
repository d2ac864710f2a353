/*
 * Binds the same kind of names to real windows. An opened controller passes through viewOver,
 * which hands it to the factory that builds its view; the check has no view and finishes within
 * its call. The lambdas refer to `program` by reference, so it has to outlive the registry.
 */
#include "mailing/mailing_screens_view.h"

#include "mailing/email_check.h"
#include "mailing/email_import_view.h"
#include "mailing/send_email_view.h"

namespace go::mailing {

Result<ui::ScreenWindow*> makeSendEmailView(forms::Program& program, ui::Dialogs& dialogs) {
    return forms::viewOver(SendEmail::open(program.engine, program.dataDir,
                                           systemMailFinder(program.dataDir), dialogs),
                           [](std::shared_ptr<SendEmail> s) -> ui::ScreenWindow* {
                               return new SendEmailView(std::move(s));
                           });
}

void registerMailingScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    registry.addScreen("tr_email", [&program](ui::Dialogs& dialogs) {
        return forms::viewOver(EmailImport::open(program.engine, program.dataDir, dialogs),
                               [](std::shared_ptr<EmailImport> s) -> ui::ScreenWindow* {
                                   return new EmailImportView(std::move(s));
                               });
    });
    // Registered with plain add because there is no window to return; the context is needed only
    // for its dialogs.
    registry.add("email_chk", [&program](forms::ScreenContext& ctx) {
        // The workspace belongs to this one run and is destroyed when the lambda returns.
        xbase::Workspace ws(program.engine);
        checkEmails(ws, program.dataDir, ctx.dialogs);
    });
    registry.addScreen("send_email", [&program](ui::Dialogs& dialogs) {
        return makeSendEmailView(program, dialogs);
    });
}

}  // namespace go::mailing
