#pragma once
// A data directory whose association-03 and shared tables are in their earlier layouts, written
// by python3's dbf module (make_old_tables.py), and the independent reading of a table by the
// same module (read_table.py): live rows as UTF-8 text by field name.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/data_directory.h"
#include "tests/support/files.h"
#include "tests/support/independent_reader.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "upgrades/upgrade_entry.h"

namespace go::upgrades::test {

using Row = std::map<std::string, std::string>;

// The rows and field names of a table as python3's dbf module reads them.
struct ReadTable {
    bool ok = false;
    std::string output;  // what the reader printed, for failure messages
    std::vector<Row> rows;
    std::vector<std::string> fields;
};

inline ReadTable readWithPython(const std::string& dbfPath) {
    using namespace testing_support;
    ReadTable t;
    const CommandResult r =
        runCommand(std::string(kSystemPython) + " " +
                   quoted(GO_SOURCE_DIR "/tests/upgrades/read_table.py") + " " + quoted(dbfPath));
    t.output = r.output;
    if (r.exitCode != 0) return t;
    for (const auto& j : jsonLines(r.output)) {
        if (j.is_discarded()) return t;
        if (j.contains("_fields")) {
            t.fields = j["_fields"].get<std::vector<std::string>>();
            continue;
        }
        Row row;
        for (const auto& [k, v] : j.items()) row[k] = v.get<std::string>();
        t.rows.push_back(std::move(row));
    }
    t.ok = !t.fields.empty();
    return t;
}

class OldTables {
public:
    // The setup's data directory with `tables` replaced by their earlier layouts.
    explicit OldTables(const std::vector<std::string>& tables) {
        EXPECT_TRUE(data.ok()) << data.message();
        std::string names;
        for (const std::string& t : tables) {
            data.removeTable(t);
            names += " " + t;
        }
        const auto r = testing_support::runCommand(
            std::string(testing_support::kSystemPython) + " " +
            testing_support::quoted(GO_SOURCE_DIR "/tests/upgrades/make_old_tables.py") + " " +
            testing_support::quoted(data.path()) + names);
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }

    // Runs program `id` in `dir` (the data directory unless given) with the answers scripted.
    UpgradeOutcome run(const std::string& id, xbase::Engine& engine, ui::ScriptedDialogs& dialogs,
                       const std::string& dir = {}) const {
        const UpgradeProgram* program = findUpgrade(id);
        EXPECT_NE(program, nullptr) << id;
        if (program == nullptr) return {UpgradeOutcome::Stage::Failed, invalid(id), {}};
        return runUpgrade(*program, engine, {dir.empty() ? data.path() : dir, home.path(), kToday},
                          dialogs);
    }

    static constexpr data::CalendarDate kToday{2026, 12, 22};
    testing_support::DataDirectory data;
    testing_support::TempDir home;
};

// A program and the tables it is given in their earlier layouts.
struct ProgramCase {
    const char* id;
    std::vector<std::string> write;
};

inline void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.id;
}

// Every program, each on the old tables it changes (trandbf on m3).
inline std::vector<ProgramCase> everyProgram() {
    return {{"c03_modi", {"c03"}},          {"in_modi", {"i03"}},
            {"citem1_modi", {"citem1"}},    {"out_modi", {"o03"}},
            {"out_modi_1", {"o03"}},        {"subject_modi", {"subject"}},
            {"dio_modi", {"di03", "do03"}}, {"trandbf1", {"do03"}},
            {"modi_cbak", {"c03bak"}},      {"trandbf", {"m3"}}};
}

// The .dbf, .cdx and .fpt files of `tables` in `dir` (names in any case), with their bytes. The
// stamp an index of ours carries of its table (bytes 32-71) is left out: a write of it that
// failed only makes the next open build the orders from the rows.
inline std::map<std::string, std::string> tableFilesOf(const std::vector<std::string>& tables,
                                                       const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        for (const std::string& t : tables)
            for (const char* ext : {".DBF", ".CDX", ".FPT"})
                if (text::upperAscii(name) == text::upperAscii(t) + ext) {
                    std::string bytes = testing_support::readFile(e.path().string());
                    if (std::string_view(ext) == ".CDX" && bytes.size() >= 72)
                        bytes.replace(32, 40, 40, '\0');
                    out[name] = std::move(bytes);
                }
    }
    return out;
}

// Yes to the program's question, No to the backup offer.
inline void answerYesNoBackup(ui::ScriptedDialogs& d) {
    d.answerNext(ui::Answer::Yes);
    d.answerNext(ui::Answer::No);
}

}  // namespace go::upgrades::test
