#pragma once
// Makes a new, complete data directory: every template, the shared tables with their first rows,
// the six tables of association 03 (of the kind and name chosen), the password file, the report
// layouts, the default picture and the icon; with the demo, association 03 is filled with
// generated data.
//
// The directory must be new or empty: the setup never writes into a directory that holds files.

#include <optional>
#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/roc_date.h"
#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "setup/demo_data.h"
#include "setup/installation_rows.h"

namespace go::setup {

// The setup is written in the data directory's own terms.
using namespace data;

inline constexpr const char* kDemoPassword = "1234";

struct SetupOptions {
    std::string dir;
    // The folder whose layouts/ subfolder, picture and icon a new data directory receives.
    std::string installDir;
    bool demo = false;
    // Required without the demo; the demo's default is kDemoPassword.
    std::optional<std::string> password;
    // The last day the demo's data may carry.
    CalendarDate today;
    // The kind ("01" to "04") and name (UTF-8; empty for the kind's usual name) of association 03,
    // the first row of the catalogue.
    std::string kind = kFirstAssociationKind;
    std::string associationName{};
    // The demo's members (1 to kMaxDemoMembers), with ledgers in proportion.
    int members = DemoOptions{}.members;
};

// The demo's today lies within these Gregorian years (inclusive).
inline constexpr int kFirstDemoYear = 1960;
inline constexpr int kLastDemoYear = 2899;

struct SetupResult {
    std::vector<std::string> tables;  // table names written, in order
    std::vector<std::string> files;   // other files written (settings, layouts, picture, icon)
    size_t demoRows = 0;
};

// What keeps a typed password from being stored: nothing, a blank password, one longer than the
// login box's nine characters, or one whose verifier does not fit in four digits (upper-cased as
// the login box does first).
enum class PasswordProblem { None, Blank, TooLong, CannotLogIn };
PasswordProblem passwordProblem(std::string_view typed);

// The stored `pswd` value for a typed password: upper-cased as the login box does, then the
// verifier and the carried "0000". Invalid when the password is blank, longer than the login
// box's nine characters, or its verifier does not fit in four digits (it could never log in).
Result<std::string> storedPasswordFor(std::string_view typed);

// The association's name as the catalogue stores it: Big5, at most the 40 bytes of its field.
// Invalid for a blank name, a character that Big5 lacks or a name too long.
Result<std::string> associationNameBig5(const SetupOptions& options);

// Invalid, with a message naming the option, for a missing password without the demo, a password
// that storedPasswordFor refuses, a kind other than 01 to 04, a name that associationNameBig5
// refuses, and with the demo a member count outside 1 to kMaxDemoMembers or
// a today outside kFirstDemoYear to kLastDemoYear.
Status checkSetupOptions(const SetupOptions& options);

// Checks the options and the directory (Invalid / Exists), then writes everything. A failure
// part way names the file; what was written stays for inspection.
Result<SetupResult> setupDataDirectory(FileSystem& fs, const SetupOptions& options);

}  // namespace go::setup
