/*
 * Sets up data directories on disk and reads them back three ways: through the table library,
 * through a separate table-checking command and through a Perl reader. What is read is compared
 * with the table layouts, the install files and freshly generated demo rows. The DemoDirectoryTest
 * cases share one demo directory that is made once and then just read, so they can run in any
 * order. The other tests work in temporary directories of their own and cover refusals, passwords
 * and the first association's row, either by calling setupDataDirectory or by running the setup
 * program as a command.
 */
#include "setup/data_directory_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <set>

#include "data/password_verifier.h"
#include "data/table_layouts.h"
#include "platform/memvars/mem_file.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/xbase/table.h"
#include "setup/demo_data.h"
#include "tests/support/files.h"
#include "tests/support/independent_reader.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::setup {
namespace {

using testing_support::CommandResult;
using testing_support::perlXbaseDump;
using testing_support::quoted;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::TempDir;
using testing_support::writeFile;

// Source of the picture, icon and layout files. The tests compare the copies in the data directory
// with these originals, so nothing may write here.
const std::string kInstallDir = std::string(GO_SOURCE_DIR) + "/install";
// A fixed day instead of the clock, 114/06/30 in ROC years (2025 - 1911 = 114). Setup and the
// regenerated demo data must both use it, or their rows would no longer match.
const CalendarDate kToday{2025, 6, 30};

// Counts occurrences of the marker, which equals the number of lines just when the marker appears
// once in each line of interest. The search resumes one character after each hit, so overlapping
// hits count too: "aa" is found twice in "aaa".
size_t countLines(const std::string& text, const std::string& marker) {
    size_t count = 0;
    for (size_t pos = text.find(marker); pos != std::string::npos; pos = text.find(marker, pos + 1))
        ++count;
    return count;
}

// Opens read-only, so a check can't change the directory the suite shares. A failure is recorded
// with EXPECT and null is returned, because ASSERT needs a function that returns void.
std::unique_ptr<xbase::Table> openTable(const std::string& dir, const std::string& name) {
    auto t =
        xbase::Table::open(FileSystem::real(), dir + "/" + name + ".dbf", {xbase::Use::ReadOnly});
    EXPECT_TRUE(t.isOk()) << name << ": " << t.status().message();
    return t.isOk() ? std::move(*t) : nullptr;
}

// One demo data directory for the whole suite.
class DemoDirectoryTest : public ::testing::Test {
protected:
    // Runs once, before the first case. If setup fails, ASSERT leaves the function before s_result
    // is assigned, so it stays null.
    static void SetUpTestSuite() {
        s_dir = new TempDir();
        // No password is given, which is allowed because the demo is switched on; without the demo
        // the same options are refused as Invalid. The "data" subdirectory does not exist yet when
        // setup is called.
        SetupOptions options{s_dir->path() + "/data", kInstallDir, true, std::nullopt, kToday};
        Result<SetupResult> result = setupDataDirectory(FileSystem::real(), options);
        ASSERT_TRUE(result.isOk()) << result.status().message();
        s_result = new SetupResult(*result);
    }
    // Deleting null is harmless, so this also works after a setup that failed halfway.
    static void TearDownTestSuite() {
        delete s_result;
        delete s_dir;
    }
    static std::string dir() { return s_dir->path() + "/data"; }
    static TempDir* s_dir;
    static SetupResult* s_result;
};
TempDir* DemoDirectoryTest::s_dir = nullptr;
SetupResult* DemoDirectoryTest::s_result = nullptr;

TEST_F(DemoDirectoryTest, EveryTableOpensWithTheTagsOfItsLayout) {
    // Every later step reads the table names from s_result, so a failed setup has to stop the test
    // here.
    ASSERT_TRUE(s_result);
    std::set<std::string> expected;
    for (const TableLayout& t : templateLayouts()) expected.insert(t.name);
    for (const TableLayout& t : sharedLayouts()) expected.insert(t.name);
    // These six are named by hand because their names end in the first association's dbfname,
    // which is 03. That number is separate from its kind, which is 01 in this demo.
    for (const char* t : {"c03", "f03", "i03", "o03", "di03", "do03"}) expected.insert(t);
    // Compared as sets, so the order in which setup reports its tables does not matter.
    EXPECT_EQ(std::set<std::string>(s_result->tables.begin(), s_result->tables.end()), expected);

    for (const std::string& name : s_result->tables) {
        const auto table = openTable(dir(), name);
        ASSERT_TRUE(table) << name;
        // The second argument is the kind, the item_no of the association, and not the 03 in the
        // file names. The demo of kind 04 further down also has a c03 but asks for its layout with
        // "04".
        const std::optional<TableLayout> layout = layoutOfTable(name, "01");
        ASSERT_TRUE(layout) << name;
        // Has to be an ASSERT: the loop below indexes orders() with positions taken from the
        // layout, and a shorter list would be read past its end.
        ASSERT_EQ(table->orders().size(), layout->tags.size()) << name;
        for (size_t i = 0; i < layout->tags.size(); ++i) {
            EXPECT_TRUE(table->orderIndex(layout->tags[i].name) >= 0) << name;
            // Every tag holds one key per row.
            EXPECT_EQ(table->orders()[i].entries().size(), table->recordCount()) << name;
        }
        EXPECT_EQ(table->schema().fieldCount(), static_cast<int>(layout->fields.size())) << name;
    }
}

TEST_F(DemoDirectoryTest, SharedTablesHoldTheirFirstRows) {
    const auto catalogue = openTable(dir(), "citem1");
    // Record numbers start at 1, so view(1) needs at least one record.
    ASSERT_TRUE(catalogue && catalogue->recordCount() >= 1);
    const xbase::RecordView first = catalogue->view(1);
    // dbfname and item_no are different numbers. The first names the table files, as in c03; the
    // second is the association's kind.
    EXPECT_EQ(first.raw(catalogue->fieldIndex("dbfname")), "03");
    EXPECT_EQ(first.raw(catalogue->fieldIndex("item_no")), "01");
    EXPECT_EQ(openTable(dir(), "citem")->recordCount(), 4u);
    EXPECT_EQ(openTable(dir(), "bsep")->recordCount(), 15u);
    EXPECT_GE(openTable(dir(), "sentence")->recordCount(), 5u);
    // Setup makes these two tables but puts no rows in them, even with the demo.
    EXPECT_EQ(openTable(dir(), "city")->recordCount(), 0u);
    EXPECT_EQ(openTable(dir(), "c01_base")->recordCount(), 0u);
}

TEST_F(DemoDirectoryTest, DemoRowsReachTheTables) {
    // Everything except the day is left at its default. The comparison holds because setup
    // generates its demo from the same defaults and equal options give equal rows.
    DemoOptions options;
    options.today = kToday;
    const DemoData demo = generateDemoData(options);
    for (const TableRows* rows : demo.all()) {
        EXPECT_EQ(openTable(dir(), rows->table)->recordCount(), rows->rows.size()) << rows->table;
    }
    // The memo of a member with a remark comes back.
    const auto members = openTable(dir(), "c03");
    const int memo = members->fieldIndex("mem1");
    bool found = false;
    // Table records count from 1 and generated rows from 0, hence r - 1 below. One column index
    // serves both sides because generated rows keep the field order of the layout. The loop ends
    // at the first member that has a remark.
    for (uint32_t r = 1; r <= members->recordCount() && !found; ++r) {
        const std::string& expected = std::get<std::string>(demo.members.rows[r - 1][memo]);
        if (expected.empty()) continue;
        const Result<std::string> text = members->memo(r, memo);
        ASSERT_TRUE(text.isOk()) << text.status().message();
        EXPECT_EQ(*text, expected);
        found = true;
    }
    // Without this the test would pass having compared nothing, if no member had a remark.
    EXPECT_TRUE(found);
}

TEST_F(DemoDirectoryTest, SettingsLayoutsPictureAndIconAreThere) {
    Result<std::string> pswd =
        memvars::loadTextVar(FileSystem::real(), dir() + "/pswd.mem", "pswd");
    ASSERT_TRUE(pswd.isOk());
    // A demo set up without a password gets "1234". The file holds the formatted verifier of that
    // password, not the password itself.
    EXPECT_EQ(*pswd, formatStoredPassword(passwordVerifier("1234"), "0000"));
    // The loop walks the install directory and not a fixed list, so a layout file added there is
    // checked without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(kInstallDir + "/layouts")) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(readFile(dir() + "/" + name), readFile(entry.path().string())) << name;
    }
    for (const char* name : {kDefaultPicture, kIconFile}) {
        EXPECT_EQ(readFile(dir() + "/" + name), readFile(kInstallDir + "/" + name)) << name;
        // Two empty files would also compare as equal, so the copy must have content as well.
        EXPECT_FALSE(readFile(dir() + "/" + name).empty());
    }
    // The default picture is copied, yet setup leaves no pictfile.mem behind.
    EXPECT_FALSE(std::filesystem::exists(dir() + "/pictfile.mem"));
}

TEST_F(DemoDirectoryTest, TheTableToolFindsEveryTableAndTagSound) {
    for (const std::string& name : s_result->tables) {
        const CommandResult r =
            runCommand(quoted(GO_DBF_TOOL) + " check " + quoted(dir() + "/" + name + ".dbf"));
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.output;
        // The whole output must be the single line for this table, such as "c03.dbf: ok". Any
        // extra warning fails the test even when the exit code is 0.
        EXPECT_EQ(r.output, name + ".dbf: ok\n") << name;
    }
}

TEST_F(DemoDirectoryTest, PerlXBaseReadsEveryTableAndTag) {
    // One reader run per table and per tag, run side by side: each prints one line per record
    // or key.
    struct Check {
        // Names the table or tag in failure messages, since the results are examined long after
        // the runs were started.
        std::string what;
        std::string arguments;
        std::string marker;
        // The record count of the table, for tags too: each tag must hold one key per record.
        size_t expected;
        // A future can be moved but not copied, which makes Check move-only. The checks are
        // therefore built in place as temporaries and later visited by reference.
        std::future<CommandResult> result;
    };
    std::vector<Check> checks;
    for (const std::string& name : s_result->tables) {
        const auto table = openTable(dir(), name);
        ASSERT_TRUE(table);
        const std::string dbf = quoted(dir() + "/" + name + ".dbf");
        checks.push_back({name, dbf, "\"kind\":\"record\"", table->recordCount(), {}});
        for (const xbase::TableOrder& order : table->orders()) {
            checks.push_back({name + " tag " + order.name(),
                              "--cdx " + quoted(dir() + "/" + name + ".cdx") + " --tag " +
                                  order.name() + " " + dbf,
                              "\"kind\":\"key\"",
                              table->recordCount(),
                              {}});
        }
    }
    // The runs start after the list is complete, and std::launch::async makes each one begin at
    // once instead of waiting for get(). Each task captures its own copy of the arguments, so it
    // does not depend on the vector.
    for (Check& c : checks) {
        c.result = std::async(std::launch::async,
                              [arguments = c.arguments] { return perlXbaseDump(arguments); });
    }
    for (Check& c : checks) {
        // get() waits for the run to end and may be called once per future.
        const CommandResult r = c.result.get();
        // A dump has a line per record, so the message is cut to its first 400 bytes.
        EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.output.substr(0, 400);
        EXPECT_EQ(countLines(r.output, c.marker), c.expected) << c.what;
    }
    // Big5 text reads back as the same characters.
    const std::string kinds = perlXbaseDump(quoted(dir() + "/citem.dbf")).output;
    EXPECT_NE(kinds.find("中華民國藥師公會全國聯合會"), std::string::npos) << kinds.substr(0, 600);
}

TEST(DataDirectorySetup, RefusesADirectoryThatIsNotEmpty) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("notes.txt"), "keep me"));
    // A password is supplied so that the file already in the directory is the sole reason left for
    // a refusal.
    SetupOptions options{dir.path(), kInstallDir, false, "abc", kToday};
    const Result<SetupResult> result = setupDataDirectory(FileSystem::real(), options);
    ASSERT_FALSE(result.isOk());
    EXPECT_EQ(result.status().code(), StatusCode::Exists);
    EXPECT_EQ(readFile(dir.file("notes.txt")), "keep me");
    // One entry means that the refusal came before anything was written, or that nothing written
    // was left. A default-constructed directory_iterator is the end of the range.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(DataDirectorySetup, WithoutTheDemoAPasswordIsRequiredAndStoredUpperCased) {
    TempDir dir;
    SetupOptions options{dir.path() + "/new", kInstallDir, false, std::nullopt, kToday};
    EXPECT_EQ(setupDataDirectory(FileSystem::real(), options).status().code(), StatusCode::Invalid);
    // The refused call must not leave the directory behind. The second call uses the same path and
    // would otherwise meet what the first one had made.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/new"));

    options.password = "abc";
    const Result<SetupResult> result = setupDataDirectory(FileSystem::real(), options);
    ASSERT_TRUE(result.isOk()) << result.status().message();
    // "abc" was given, but the stored verifier is that of "ABC".
    EXPECT_EQ(*memvars::loadTextVar(FileSystem::real(), dir.path() + "/new/pswd.mem", "pswd"),
              formatStoredPassword(passwordVerifier("ABC"), "0000"));
    EXPECT_EQ(openTable(dir.path() + "/new", "c03")->recordCount(), 0u);
    // Even without the demo the catalogue gets its first association, while its member table stays
    // empty.
    EXPECT_EQ(openTable(dir.path() + "/new", "citem1")->recordCount(), 1u);
}

TEST(DataDirectorySetup, RefusesPasswordsThatCouldNeverLogIn) {
    // Empty and all-blank passwords are refused, but blanks around other characters are accepted.
    // Length is not the sole limit: ten digits are refused and nine Z's pass, yet nine bytes of FE
    // are refused although they are just as long.
    const struct {
        const char* typed;
        bool ok;
    } cases[] = {{"1234", true},
                 {" abc ", true},
                 {"", false},
                 {"   ", false},
                 {"1234567890", false},
                 {"ZZZZZZZZZ", true},
                 {"\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE", false}};
    for (const auto& c : cases) {
        const Result<std::string> stored = storedPasswordFor(c.typed);
        EXPECT_EQ(stored.isOk(), c.ok) << c.typed;
        if (stored.isOk()) {
            StoredPassword parsed;
            ASSERT_TRUE(parseStoredPassword(*stored, &parsed));
            // The typed text is upper-cased before the verifier is made. " abc " must therefore
            // give the verifier of " ABC ", with its blanks handed on as typed.
            EXPECT_EQ(parsed.verifier, passwordVerifier(text::upperAscii(c.typed)));
        }
    }
}

// The command, run as a user runs it: a demo of kind 04 dated before 2011.
TEST(SetupProgram, MakesADemoOfKind04WhoseDatesEndOnItsToday) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    const CommandResult made = runCommand(quoted(GO_SETUP_TOOL) + " " + quoted(data) +
                                          " --demo --today 2010-06-01 --kind 04");
    ASSERT_EQ(made.exitCode, 0) << made.output;

    const auto catalogue = openTable(data, "citem1");
    ASSERT_TRUE(catalogue && catalogue->recordCount() == 1);
    const xbase::RecordView first = catalogue->view(1);
    // --kind sets item_no and leaves dbfname at 03, so the tables opened below are still c03, i03
    // and so on.
    EXPECT_EQ(first.raw(catalogue->fieldIndex("item_no")), "04");
    EXPECT_EQ(first.raw(catalogue->fieldIndex("dbfname")), "03");
    // Raw field values are padded to the field's width, so they are trimmed before the comparison,
    // which is made in Big5.
    EXPECT_EQ(text::trim(first.raw(catalogue->fieldIndex("item_name"))),
              text::encodeFromUtf8("台北市藥師職業工會"));

    // Spelled in upper case because they are matched against the field names of the layouts.
    const std::set<std::string> dateFields = {"DATE",   "INDAY", "BIRDAY",   "OFIDAY", "GRIDAY",
                                              "PASSDY", "BIDAY", "DEL_DATE", "CDATE"};
    size_t dates = 0;
    std::string latest;
    for (const char* name : {"c03", "c03bak", "i03", "o03", "di03", "do03"}) {
        const auto table = openTable(data, name);
        ASSERT_TRUE(table) << name;
        const std::optional<TableLayout> layout = layoutOfTable(name, "04");
        ASSERT_TRUE(layout) << name;
        for (const xbase::FieldDef& f : layout->fields) {
            if (!dateFields.count(f.name)) continue;
            const int column = table->fieldIndex(f.name);
            for (uint32_t r = 1; r <= table->recordCount(); ++r) {
                const std::string value(table->view(r).raw(column));
                if (isBlankDate(value)) continue;
                ++dates;
                EXPECT_TRUE(isValidRocDate(value)) << name << "." << f.name << " " << value;
                // Comparing dates as text gives their true order because the year always takes
                // three characters. A blank fills the first place of a two-digit year and sorts
                // before any digit, so " 99/12/31" comes before "100/01/01".
                latest = std::max(latest, value);
            }
        }
    }
    // Shows that the loops really met dates; with none at all, the checks inside them would never
    // have run.
    EXPECT_GT(dates, 10000u);
    // 2010-06-01 is " 99/06/01". No date may lie after that day, and the latest must fall within
    // the month before it, so the demo really runs up to the day given.
    EXPECT_LE(latest, " 99/06/01");
    EXPECT_GE(latest, " 99/05/01");
}

TEST(SetupProgram, RefusesAMistypedArgumentWithItsUsageAndMakesNothing) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    // Each entry has one mistake: an unknown kind, one member more than the limit of 9999, a
    // thirteenth month, and a name containing 会, which has no Big5 code.
    for (const char* args : {"--demo --kind 07", "--demo --members 10000",
                             "--demo --today 2010-13-01", "--password abc --name 台北市藥师公会"}) {
        const CommandResult r = runCommand(quoted(GO_SETUP_TOOL) + " " + quoted(data) + " " + args);
        const std::string& out = r.output;
        EXPECT_NE(r.exitCode, 0) << args;
        EXPECT_NE(out.find("guildoffice-setup: "), std::string::npos) << out;
        EXPECT_NE(out.find("usage: guildoffice-setup DIR"), std::string::npos) << out;
        // Arguments are checked before any work starts, so a refused command does not even create
        // the directory.
        EXPECT_FALSE(std::filesystem::exists(data)) << args;
    }
}

TEST(DataDirectorySetup, TheFirstAssociationTakesTheKindAndNameGiven) {
    // An empty name selects the default name of the kind. A given name is stored unchanged, even
    // where it speaks of another profession than the kind, as in the third case.
    const struct {
        const char* kind;
        const char* name;
        const char* stored;
    } cases[] = {{"01", "", "台北市藥師公會"},
                 {"03", "", "台北市中醫師公會"},
                 {"01", "中醫師公會台北市分會", "中醫師公會台北市分會"},
                 {"02", "新北市藥劑生公會", "新北市藥劑生公會"}};
    for (const auto& c : cases) {
        TempDir dir;
        SetupOptions options{dir.path() + "/data", kInstallDir, false, "abc", kToday};
        options.kind = c.kind;
        options.associationName = c.name;
        GO_ASSERT_OK(setupDataDirectory(FileSystem::real(), options));
        const auto catalogue = openTable(options.dir, "citem1");
        ASSERT_TRUE(catalogue);
        const xbase::RecordView first = catalogue->view(1);
        EXPECT_EQ(first.raw(catalogue->fieldIndex("item_no")), c.kind);
        // The same for each kind: the first association's tables are numbered 03 whatever its
        // item_no.
        EXPECT_EQ(first.raw(catalogue->fieldIndex("dbfname")), "03");
        EXPECT_EQ(text::trim(first.raw(catalogue->fieldIndex("item_name"))),
                  text::encodeFromUtf8(c.stored));
        EXPECT_EQ(openTable(options.dir, "c03")->recordCount(), 0u);
    }
}

}  // namespace
}  // namespace go::setup
