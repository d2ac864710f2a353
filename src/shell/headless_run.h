#pragma once
// A run of a script without a window, as guildoffice-run makes it: the start-up checks of the
// program (a data directory, not held by another running copy), the login with the password
// given (one attempt, as the login screen checks it), then the script on the screens of every
// subsystem, with every box, the state after each action and the end of the run printed as
// JSON lines.

#include <iosfwd>
#include <optional>
#include <string>

#include "data/roc_date.h"
#include "platform/report_writer/print_result.h"

namespace go::shell {

struct HeadlessRunOptions {
    std::string dataDir;
    std::string password;  // as typed into the login box
    std::string script;    // the script's text, JSON lines
    std::string scriptName;
    // The answer to a mail password prompt; without it such a prompt fails the run.
    std::optional<std::string> mailPassword;
    // Paints a print the script queued a PDF file for; without it such a print fails.
    report::PdfWriter* pdfWriter = nullptr;
};

// 0 when every action was carried out; 1 when the start-up, the login or an action failed (the
// reason printed as {"error": ...} on `out` and as a line on `err`).
int runHeadless(const HeadlessRunOptions& options, const data::Clock& clock, std::ostream& out,
                std::ostream& err);

}  // namespace go::shell
