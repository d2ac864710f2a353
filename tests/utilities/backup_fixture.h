#pragma once
// A data directory of association 03 with rows in its member table (memo texts included) and in
// its income table, a folder for backups, a fixed clock, and the backup screen's steps as a user
// takes them: pick a folder, answer Yes.

#include <filesystem>
#include <map>
#include <string>

#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/table_check.h"
#include "platform/xbase/workspace.h"
#include "tests/support/data_directory.h"
#include "tests/support/files.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"
#include "utilities/backup_screen.h"
#include "utilities/backup_set.h"

namespace go::utilities::test {

// Every file directly in `dir` (folders left out) with its bytes.
inline std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file())
            files[e.path().filename().string()] = testing_support::readFile(e.path().string());
    return files;
}

// Appends member `indx` with a memo text through a workspace of its own.
inline void addMember(xbase::Engine& engine, const std::string& dir, const std::string& indx,
                      const std::string& memo) {
    xbase::Workspace ws(engine);
    auto h = ws.use(dir, "c03");
    ASSERT_TRUE(h.isOk()) << h.status().message();
    GO_ASSERT_OK((*h)->appendBlank());
    GO_ASSERT_OK((*h)->putText("indx", indx));
    GO_ASSERT_OK((*h)->putText("mem1", memo));
    GO_ASSERT_OK((*h)->write());
}

// The files of the set in a folder, by name.
inline std::map<std::string, std::string> setFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : snapshot(dir)) {
        for (const SetTable& t : setTables("03")) {
            if (name.rfind(t.name + ".", 0) == 0) files[name] = bytes;
        }
    }
    return files;
}

// A copy of `from` (files only) in a fresh folder.
inline void copyFiles(const std::string& from, const std::string& to) {
    for (const auto& [name, bytes] : snapshot(from))
        ASSERT_TRUE(testing_support::writeFile(to + "/" + name, bytes));
}

inline void expectTablesCheckClean(const std::string& dir, const std::string& when) {
    for (const SetTable& t : setTables("03")) {
        const xbase::CheckReport r =
            xbase::checkTable(FileSystem::real(), dir + "/" + t.name + ".dbf");
        for (const auto& fault : r.faults) ADD_FAILURE() << when << ": " << fault;
    }
}

struct BackupFixture {
    BackupFixture() {
        addMember(engine, data.path(), "0001", "first member's note");
        addMember(engine, data.path(), "0002", std::string(300, 'm'));
        xbase::Workspace ws(engine);
        auto h = ws.use(data.path(), "i03");
        EXPECT_TRUE(h.isOk()) << h.status().message();
        if (!h) return;
        EXPECT_TRUE((*h)->appendBlank().isOk());
        EXPECT_TRUE((*h)->putText("ino", "0000000001").isOk());
        EXPECT_TRUE((*h)->write().isOk());
    }

    // A backup screen on the data directory, opened.
    std::shared_ptr<BackupScreen> screen(ui::Dialogs& d) {
        auto s = BackupScreen::make(engine, data.path(), clock, d, home.path());
        EXPECT_TRUE(s.isOk()) << s.status().message();
        return s ? *s : nullptr;
    }
    // Backs up into, or restores from, `folder` answering Yes; the boxes shown.
    std::vector<ui::Message> backupInto(const std::string& folder) {
        return operate(folder, &BackupScreen::backup);
    }
    std::vector<ui::Message> restoreFrom(const std::string& folder) {
        return operate(folder, &BackupScreen::restore);
    }
    std::vector<ui::Message> operate(const std::string& folder, void (BackupScreen::*op)()) {
        return operateWith(engine, data.path(), folder, op);
    }
    // Runs `op` of a screen over `e` on `dataDir`, picking `folder` and answering Yes.
    std::vector<ui::Message> operateWith(xbase::Engine& e, const std::string& dataDir,
                                         const std::string& folder, void (BackupScreen::*op)()) {
        ui::ScriptedDialogs d;
        d.pickNext(folder);
        d.answerNext(ui::Answer::Yes);
        auto s = BackupScreen::make(e, dataDir, clock, d, home.path());
        if (!s) {
            ADD_FAILURE() << s.status().message();
            return {};
        }
        ((**s).*op)();
        return d.messages();
    }
    // Backs up, then adds a member: the set as it is now (old) and as backed up (new).
    struct TwoSets {
        std::map<std::string, std::string> oldSet, newSet;
    };
    TwoSets backUpThenChange() {
        backupInto(backups.path());
        addMember(engine, data.path(), "0003", "only in the old set");
        return {setFiles(data.path()), setFiles(backupFolder())};
    }
    std::string backupFolder() const { return backups.path() + "/110305"; }

    testing_support::DataDirectory data;
    testing_support::TempDir backups;
    testing_support::TempDir home;
    data::FixedClock clock{{2011, 3, 5}, {14, 42, 0}};
    xbase::Engine engine{FileSystem::real(), xbase::EngineOptions{false}};
};

}  // namespace go::utilities::test
