// guildoffice-maint without a window: how a maintenance entry's questions are answered.
#include "shell/maintenance_run.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace go;
using namespace go::shell;

namespace {

// What the test entry saw of its questions.
struct Seen {
    // In the order the questions were asked: the backup offer first, then the entry's own
    // question.
    std::vector<ui::Answer> answers;
    // Stays empty unless the offer was accepted and the folder picker gave a folder.
    std::string folder;
    // Set on the entry's last line, so it shows that the entry ran through to its end.
    bool finished = false;
};

// A maintenance entry that offers a backup, asks before it changes anything, and reports.
forms::HeadlessRegistry registryWith(Seen& seen) {
    // The program below keeps a reference to `seen`, so the caller's object must outlive the
    // registry.
    forms::HeadlessRegistry registry;
    registry.addProgram(
        "tidy",
        [&seen](ui::Dialogs& d) {
            ui::Message offer{"是否先備份資料?", "注意", ui::Icon::Question, ui::Buttons::YesNo,
                              ui::Answer::Yes};
            // Both questions are Yes/No boxes; this flag is what sets the backup offer apart, so
            // that --yes can decline it and still accept the other one.
            offer.offersBackup = true;
            seen.answers.push_back(d.message(offer));
            if (seen.answers.back() == ui::Answer::Yes) {
                // Asked only after a Yes, so in the cases below the folder is requested only when
                // --backup-to was given.
                Result<std::string> folder = d.pickFolder({});
                if (folder) seen.folder = *folder;
            }
            // The default here is No, so a run that simply took the defaults would not agree to
            // the change.
            seen.answers.push_back(d.message(
                {"確定要整理嗎?", "注意", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No}));
            d.inform("整理完畢", "完成", ui::Icon::None);
            // Reached whatever the second answer was. The entry returns nothing, so a failing exit
            // code has to come from how its questions were answered.
            seen.finished = true;
        },
        forms::EntryKind::Maintenance);
    // Registered without the Maintenance kind, so that the runner has an entry to refuse.
    registry.addProgram("menu_only", [](ui::Dialogs&) {});
    return registry;
}

struct Case {
    const char* name;
    bool yes;
    // No value means --backup-to was not given.
    std::optional<std::string> backupTo;
    int exitCode;
    // Two answers in each case, since the entry asks its second question whether or not the backup
    // was taken.
    std::vector<ui::Answer> answers;
    std::string folder;
};

class MaintenanceRun : public ::testing::TestWithParam<Case> {};

// Runs the "tidy" entry once per case and compares the exit code, the answers the entry received
// and the text on both streams.
TEST_P(MaintenanceRun, QuestionsAreAnsweredFromTheOptions) {
    const Case& c = GetParam();
    Seen seen;
    const forms::HeadlessRegistry registry = registryWith(seen);
    std::ostringstream out, err;
    forms::RunOutput output(out);
    // The dialogs answer from their own copy of the options, so yes and backupTo must be given the
    // same values here and in the run options below.
    MaintenanceDialogs dialogs(output, c.yes, c.backupTo);
    MaintenanceRunOptions options;
    options.entry = "tidy";
    options.yes = c.yes;
    options.backupTo = c.backupTo;
    EXPECT_EQ(runMaintenanceEntry(options, registry, dialogs, output, err), c.exitCode)
        << out.str();
    EXPECT_EQ(seen.answers, c.answers);
    EXPECT_EQ(seen.folder, c.folder);
    // Every box is printed as a JSON line.
    EXPECT_NE(out.str().find("是否先備份資料?"), std::string::npos) << out.str();
    if (c.exitCode == 0) {
        EXPECT_NE(out.str().find("整理完畢"), std::string::npos) << out.str();
    } else {
        // A failed run names the entry on the error stream, apart from the JSON lines on the
        // output.
        EXPECT_NE(err.str().find("tidy"), std::string::npos) << err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MaintenanceRun,
                         ::testing::Values(
                             // --yes takes every question but the backup offer.
                             Case{"yes_declines_the_backup",
                                  true,
                                  std::nullopt,
                                  0,
                                  {ui::Answer::No, ui::Answer::Yes},
                                  ""},
                             // --backup-to takes the offer and gives the backup its folder.
                             Case{"backup_to_takes_it",
                                  true,
                                  "/backups",
                                  0,
                                  {ui::Answer::Yes, ui::Answer::Yes},
                                  "/backups"},
                             // Without --yes the entry's own question stops the run.
                             Case{"no_yes_stops_at_the_question",
                                  false,
                                  std::nullopt,
                                  1,
                                  {ui::Answer::No, ui::Answer::No},
                                  ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three different reasons to refuse: menu_only is not a maintenance entry, unknown is not
// registered, and citem is a maintenance entry but opens a screen.
TEST(MaintenanceRun, OnlyMaintenanceEntriesWithoutAScreenRun) {
    Seen seen;
    forms::HeadlessRegistry registry = registryWith(seen);
    registry.addScreen(
        "citem",
        [](ui::Dialogs&) {
            return Result<std::unique_ptr<forms::HeadlessScreen>>(
                notFound("not opened in this test"));
        },
        forms::EntryKind::Maintenance);
    for (const char* entry : {"menu_only", "unknown", "citem"}) {
        std::ostringstream out, err;
        forms::RunOutput output(out);
        // Answers are set to yes, so a refusal cannot be put down to a declined question.
        MaintenanceDialogs dialogs(output, true, std::nullopt);
        MaintenanceRunOptions options;
        options.entry = entry;
        EXPECT_EQ(runMaintenanceEntry(options, registry, dialogs, output, err), 1) << entry;
        // The refusal is reported among the JSON lines on the output, where a script reading them
        // will find it.
        EXPECT_NE(out.str().find("\"error\""), std::string::npos) << entry;
    }
    // "tidy" was registered all along, so this also shows that no refusal fell back to running it.
    EXPECT_FALSE(seen.finished);
}

}  // namespace
