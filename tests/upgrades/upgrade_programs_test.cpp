// The upgrade programs on tables in their earlier layouts written by another library: the rows
// and values kept, the fields new in the layout empty, deleted rows gone, the values corrected on
// the way, the template's layout and tags in place of the old ones; and the questions asked.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/table_files.h"
#include "data/table_layouts.h"
#include "platform/text/big5_text.h"
#include "platform/xbase/table_check.h"
#include "platform/xbase/workspace.h"
#include "tests/support/big5.h"
#include "tests/support/files.h"
#include "tests/support/status_assert.h"
#include "tests/upgrades/upgrade_fixture.h"
#include "utilities/restore_journal.h"

namespace go::upgrades::test {
namespace {

using testing_support::big5;

// One table after the program: the values of some fields in every live row, in order (exactly
// these rows), the fields that are new and must be empty, and the layout whose fields and tags
// it must have.
struct Look {
    std::string table;
    std::vector<Row> rows;
    std::vector<std::string> blank;
    std::string layout;  // "" when the layout is the table's own
};

// One program and what it must leave behind. The tables in looks need not be those in write:
// trandbf is given m3 and is checked by the c03 and f03 it produces. The number of cuts is exact,
// so an empty list also demands that no value was shortened.
struct Case {
    const char* id;
    std::vector<std::string> write;  // tables written in their earlier layouts
    std::vector<Look> looks;
    std::vector<std::string> cuts;  // lines of the list of cut values
};

// Shared by dio_modi and trandbf1, which must both bring do03 to the same rows. The content has CR
// LF line ends and the note a bare LF; both must come back as they were, not normalised.
const Row kDo1 = {{"no", "0001"},
                  {"no_idx", "1"},
                  {"date", " 95/08/01"},
                  {"content", "公告事項：\r\n一、繳費\r\n二、開會"},
                  {"note", "多行\n備註"}};
const Row kDo2 = {{"no", "0002"}, {"no_idx", ""}, {"content", "覆函, 含逗號與\"引號\""}};

// Lengths in the cut lines are bytes of Big5, two for each Chinese character, and a cut never
// halves a character. NAME holds 12 bytes, but "A" and five characters make 11 and a sixth would
// need 13, hence 17 → 11. The DETAIL of out_modi keeps 20 characters, 40 bytes; out_modi_1 keeps
// all 21 characters of the same text, so it lists no cut.
const Case kCases[] = {
    {"c03_modi",
     {"c03"},
     {{"c03",
       {{{"indx", "0001"},
         {"name", "王小明"},
         {"inday", " 85/03/15"},
         {"addr", "台北市中山路1號"},
         {"bname", "仁愛藥局"},
         {"mem1", "第一行\r\n第二行"}},
        {{"indx", "0002"}, {"name", "A李大華的名"}, {"inday", "100/01/02"}, {"mem1", ""}}},
       {"email", "grad", "del_reason"},
       "c03_base"}},
     {"c03 第 2 筆 NAME：17 → 11"}},
    {"in_modi",
     {"i03"},
     {{"i03",
       {{{"ino", "0000000123"}, {"company", "王小明"}, {"in1", "1200"}, {"total", "1200"}},
        {{"ino", "0000000A12"}, {"note", "多行\r\n備註"}},
        {{"ino", ""}, {"company", "無收據號碼甲"}},
        {{"ino", ""}, {"company", "無收據號碼乙"}},
        {{"ino", "0000000456"}, {"date", "100/02/01"}}},
       {"rptflag"},
       "income_base"}},
     {}},
    {"citem1_modi",
     {"citem1"},
     {{"citem1",
       {{{"item_no", "01"}, {"item_name", "台北市藥師公會"}, {"dbfname", "03"}},
        {{"item_name", "新北市藥師公會"}, {"dbfname", "05"}}},
       {"detail2", "detail7"},
       "citem1_base"}},
     {}},
    {"out_modi",
     {"o03"},
     {{"o03",
       {{{"date", " 95/03/01"},
         {"subject", "預備費"},
         {"detail", "文具"},
         {"out", "300"},
         {"rptpage", "1"},
         {"rptflag", "T"},
         {"kindpage", "2"},
         {"nrptpage", "17"}},
        {{"date", " 96/03/01"}, {"kindpage", "3"}, {"nrptpage", "18"}},
        {{"subject", "會議費及各項活動費用補助款（含理監事聯席會議）"},
         {"kindpage", "4"},
         {"nrptpage", "19"}},
        {{"subject", "郵電費"}, {"detail", "這是一段超過四十個位元組的支出摘要文字喔"}}},
       {},
       "outlay_base"}},
     {"o03 第 4 筆 DETAIL：42 → 40"}},
    {"out_modi_1",
     {"o03"},
     {{"o03",
       {{{"date", " 95/03/01"}, {"subject", "會員溢收會費"}, {"detail", "文具"}},
        {{"date", " 96/03/01"}, {"subject", "預備費"}},
        {{"subject", "會議費及各項活動費用補助款（含理監事聯席會議）"}},
        {{"subject", "郵電費"}, {"detail", "這是一段超過四十個位元組的支出摘要文字喔喔"}}},
       {},
       ""}},
     {}},
    {"subject_modi",
     {"subject"},
     {{"subject",
       {{{"subject", "文具費"}, {"year", " 94"}, {"sort_no", "1"}, {"budget", "5000"}},
        {{"subject", "郵電費"}, {"year", " 94"}, {"budget", "3000"}}},
       {},
       "subject_base"}},
     {}},
    {"dio_modi",
     {"di03", "do03"},
     {{"di03",
       {{{"no", "0001"}, {"dept", "1"}, {"name", "衛生局"}, {"content", "第一行\r\n第二行"}},
        {{"no", "0002"}, {"dept", "2"}, {"note", "備註\n一"}}},
       {"app_na1", "app_na4"},
       "docu_in_base"},
      {"do03", {kDo1, kDo2}, {"app_na1", "app_na4"}, "docu_out_base_m"}},
     {}},
    {"trandbf1", {"do03"}, {{"do03", {kDo1, kDo2}, {"app_na1"}, "docu_out_base_m"}}, {}},
    {"modi_cbak",
     {"c03bak"},
     {{"c03bak",
       {{{"indx", "0001"}, {"cdate", " 85/03/15"}, {"bname", "仁愛藥局"}},
        {{"indx", "0002"}, {"cdate", " 99/12/01"}},
        {{"indx", "0003"}, {"cdate", ""}}},
       {},
       "c03bak"}},
     {}},
    {"trandbf",
     {"m3"},
     {{"c03",
       {{{"indx", "0001"},
         {"name", "王小明"},
         {"id", "A123456789"},
         {"inday", " 85/03/15"},
         {"birday", " 50/01/02"},
         {"griday", " 85/03/15"},
         {"passdy", ""},
         {"biday", " 86/04/01"},
         {"meiday", " 87/05/02"},
         {"ofiday", " 88/06/03"},
         {"del_flag", "F"}},
        {{"indx", "0002"}, {"griday", ""}, {"passdy", " 79/12/31"}, {"del_flag", "F"}},
        {{"indx", "0003"}, {"inday", ""}, {"del_flag", "F"}}},
       {"email", "bname"},
       "c01_base"},
      {"f03",
       {{{"indx", "0001"}, {"year", " 89"}},
        {{"indx", "0001"}, {"year", " 91"}},
        {{"indx", "0002"}, {"year", " 90"}}},
       {},
       "fee_base"}},
     {}},
};

// Puts one row into template `name`, so that a program that copied the template's rows would
// show it.
void addTemplateRow(xbase::Engine& engine, const std::string& dir, const std::string& name) {
    // The workspace is local to this helper, so it is gone before the program under test runs on
    // the same engine.
    xbase::Workspace ws(engine);
    auto h = ws.use(dir, name);
    // A failed assertion leaves only this helper. The calling test is marked as failed but carries
    // on.
    ASSERT_TRUE(h.isOk()) << h.status().message();
    GO_ASSERT_OK((*h)->appendBlank());
    const xbase::FieldDef& first = (*h)->table().header().fields[0];
    // Fills the first field to its full width with nines. A copied row would also raise the row
    // count, which the test compares exactly.
    GO_ASSERT_OK((*h)->putText(first.name, std::string(first.length, '9')));
    GO_ASSERT_OK((*h)->write());
}

// Field and tag names differ in case between the layouts and what is read back, so both sides go
// through here before they are compared. The cast to unsigned char is needed because std::tolower
// is undefined for negative values other than EOF.
std::vector<std::string> lower(std::vector<std::string> names) {
    for (std::string& n : names)
        for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return names;
}

// The case by its name in test output.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.id;
}

class Programs : public ::testing::TestWithParam<Case> {};

// Runs the program once on old tables, then checks in turn the dialogs, the rows as python3 reads
// them, the table check, and the fields and tags. After that it runs most programs a second time
// and looks for leftover work files. The same engine serves both runs.
TEST_P(Programs, BringOldTablesToTheNewLayoutKeepingEveryRowAndValue) {
    const Case& c = GetParam();
    OldTables f(c.write);
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    // Only layouts whose name ends in _base get the extra row: c03_base does, while
    // docu_out_base_m, c03bak and an empty name do not.
    for (const Look& look : c.looks)
        if (look.layout.ends_with("_base")) addTemplateRow(engine, f.data.path(), look.layout);
    ui::ScriptedDialogs dialogs;
    answerYesNoBackup(dialogs);
    const UpgradeOutcome outcome = f.run(c.id, engine, dialogs);
    ASSERT_EQ(outcome.stage, UpgradeOutcome::Stage::Done) << outcome.status.message();

    const UpgradeProgram& program = *findUpgrade(c.id);
    const auto messages = dialogs.messages();
    ASSERT_GE(messages.size(), 2u);
    // The whole message is compared, including No as the default button, so that pressing Enter by
    // habit does not start an upgrade.
    EXPECT_EQ(messages[0], (ui::Message{program.question, "更新", ui::Icon::Question,
                                        ui::Buttons::YesNo, ui::Answer::No}));
    EXPECT_TRUE(messages[1].offersBackup);
    // Index of the next message expected after the question and the backup offer. The list of cuts
    // and the closing message each appear only for some programs and move it on by one. With a cut
    // list and a closing message it ends at 4, and the size check below then rules out any further
    // box.
    size_t next = 2;
    if (!c.cuts.empty()) {
        ASSERT_GT(messages.size(), next);
        EXPECT_EQ(messages[next].icon, ui::Icon::Exclamation);
        for (const std::string& line : c.cuts)
            EXPECT_NE(messages[next].text.find(line), std::string::npos) << messages[next].text;
        EXPECT_NE(messages[next].text.find(std::to_string(c.cuts.size()) + " 個"),
                  std::string::npos);
        ++next;
    }
    if (program.closing) {
        ASSERT_GT(messages.size(), next);
        EXPECT_EQ(messages[next], (ui::Message{"更新完成", "更新", ui::Icon::None, ui::Buttons::Ok,
                                               ui::Answer::Ok}));
        ++next;
    }
    EXPECT_EQ(messages.size(), next);
    EXPECT_EQ(outcome.cuts.size(), c.cuts.size());

    for (const Look& look : c.looks) {
        SCOPED_TRACE(look.table);
        const std::string path = f.data.file(look.table + ".dbf");
        const ReadTable read = readWithPython(path);
        ASSERT_TRUE(read.ok) << read.output;
        // Must stop the test on a mismatch, because the loop below indexes the rows read by the
        // positions of the expected ones.
        ASSERT_EQ(read.rows.size(), look.rows.size()) << read.output;
        for (size_t r = 0; r < look.rows.size(); ++r) {
            // Only the fields named in the expected row are compared. A field missing from the
            // table makes at() throw, which fails the test instead of passing as empty.
            for (const auto& [field, value] : look.rows[r])
                EXPECT_EQ(read.rows[r].at(field), value) << "row " << r + 1 << " " << field;
            for (const std::string& field : look.blank)
                EXPECT_EQ(read.rows[r].at(field), "") << "row " << r + 1 << " " << field;
        }
        const xbase::CheckReport check = xbase::checkTable(FileSystem::real(), path);
        EXPECT_TRUE(check.clean()) << (check.faults.empty() ? "" : check.faults.front());
        if (look.layout.empty()) continue;
        const data::TableLayout* layout = data::findLayout(look.layout);
        ASSERT_NE(layout, nullptr);
        std::vector<std::string> want;
        for (const auto& fd : layout->fields) want.push_back(fd.name);
        // Compared as ordered lists, so the fields must stand in the layout's order as well as be
        // complete. The tags below are held to the same rule.
        EXPECT_EQ(read.fields, lower(want));
        // This table object lives for one pass of the loop, so it is released before the second
        // run needs the table.
        auto table = engine.open(f.data.path(), look.table, xbase::Use::ReadOnly);
        ASSERT_TRUE(table.isOk()) << table.status().message();
        std::vector<std::string> tags, wantTags;
        for (const auto& o : (*table)->orders()) tags.push_back(o.name());
        for (const auto& t : layout->tags) wantTags.push_back(t.name);
        EXPECT_EQ(lower(tags), lower(wantTags));
    }
    // Run again, every program but the two one-time conversions (which refuse, see Refusals)
    // gives the same rows.
    if (c.id != std::string("trandbf") && c.id != std::string("subject_modi")) {
        // Read before the second run replaces the files. Whole rows are compared afterwards, so
        // this also covers fields that the expected rows do not name.
        std::vector<ReadTable> first;
        for (const Look& look : c.looks)
            first.push_back(readWithPython(f.data.file(look.table + ".dbf")));
        ui::ScriptedDialogs again;
        answerYesNoBackup(again);
        ASSERT_EQ(f.run(c.id, engine, again).stage, UpgradeOutcome::Stage::Done);
        for (size_t i = 0; i < c.looks.size(); ++i) {
            const ReadTable second = readWithPython(f.data.file(c.looks[i].table + ".dbf"));
            EXPECT_EQ(second.rows, first[i].rows) << c.looks[i].table;
        }
    }
    // Nothing of the work is left behind: no staged copy, no journal, no set-aside file.
    EXPECT_FALSE(std::filesystem::exists(utilities::journalPath(f.data.path())));
    const std::string staging = utilities::stagingFolder(f.data.path());
    // The staging folder itself may stay as long as it is empty. The existence test has to come
    // first, since is_empty throws for a missing path.
    EXPECT_TRUE(!std::filesystem::exists(staging) || std::filesystem::is_empty(staging));
    for (const auto& e : std::filesystem::directory_iterator(f.data.path()))
        EXPECT_FALSE(e.path().string().ends_with(".upg")) << e.path();
}

// The ids become part of the test names, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Upgrades, Programs, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(UpgradeCuts, BeyondTheFirstFewTheListIsInTheCutsFile) {
    OldTables f({"c03"});
    // Takes away the c03 just written, so that a table with only the two fields this test needs
    // can be created in its place.
    f.data.removeTable("c03");
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    xbase::TableSpec old;
    old.fields = {{"INDX", 'C', 4, 0, 0}, {"NAME", 'C', 20, 0, 0}};
    GO_ASSERT_OK(engine.create(f.data.path(), "c03", old));
    // Five more than the message box lists, which gives the "其餘 5 個" expected below.
    const size_t rows = kListedCuts + 5;
    {
        // The block ends the workspace before the upgrade, which refuses a table that is still in
        // use.
        xbase::Workspace ws(engine);
        xbase::Handle& h = **ws.use(f.data.path(), "c03");
        for (size_t n = 1; n <= rows; ++n) {
            GO_ASSERT_OK(h.appendBlank());
            GO_ASSERT_OK(h.putText("indx", std::to_string(1000 + n)));
            // Ten characters of two bytes fill the 20-byte NAME exactly. The new 12-byte field
            // keeps six of them, so every row yields the same cut, 20 → 12.
            GO_ASSERT_OK(h.putText("name", big5("一二三四五六七八九十")));
            GO_ASSERT_OK(h.write());
        }
    }
    ui::ScriptedDialogs dialogs;
    answerYesNoBackup(dialogs);
    ASSERT_EQ(f.run("c03_modi", engine, dialogs).stage, UpgradeOutcome::Stage::Done);
    const auto messages = dialogs.messages();
    // The question, the backup offer, the list of cuts and the closing message, in that order; the
    // list is therefore at index 2.
    ASSERT_EQ(messages.size(), 4u);
    const std::string& box = messages[2].text;
    EXPECT_NE(box.find(std::to_string(rows) + " 個"), std::string::npos) << box;
    EXPECT_NE(box.find("c03 第 " + std::to_string(kListedCuts) + " 筆 NAME：20 → 12"),
              std::string::npos)
        << box;
    // Together with the check above this fixes the boundary: row kListedCuts is the last one in
    // the box and the next row is absent.
    EXPECT_EQ(box.find("c03 第 " + std::to_string(kListedCuts + 1) + " 筆"), std::string::npos);
    EXPECT_NE(box.find("其餘 5 個，全部列於 upgrade_cuts.txt"), std::string::npos) << box;
    const std::string file = testing_support::readFile(f.data.file(kCutsFile));
    // The file holds every cut, including those already shown in the box, as Big5 lines ended by
    // CR LF. Comparing the whole content also rules out a heading or a closing line.
    std::string want;
    for (size_t n = 1; n <= rows; ++n)
        want += big5(("c03 第 " + std::to_string(n) + " 筆 NAME：20 → 12").c_str()) + "\r\n";
    EXPECT_EQ(file, want);
}

TEST(UpgradeValues, ReceiptNumbersAndDatesTakeTheirStoredForm) {
    // Blanks around the number are dropped before it is filled with zeros to ten places, so " 77 "
    // gives 0000000077. Letters are kept, a full-width number is unchanged, and a blank one stays
    // empty instead of becoming ten zeros.
    const std::pair<std::string, std::string> receipts[] = {
        {"123", "0000000123"},        {"A12", "0000000A12"}, {"  ", ""}, {"", ""},
        {"0000000456", "0000000456"}, {" 77 ", "0000000077"}};
    for (const auto& [stored, want] : receipts) EXPECT_EQ(paddedReceiptNumber(stored), want);
    // A two-digit year gets a leading space so that dates have nine bytes, as 100/01/02 has by
    // itself. A date already in that form is unchanged, which lets a program run again on its own
    // result.
    const std::pair<std::string, std::string> changeLog[] = {{"85/03/15", " 85/03/15"},
                                                             {" 85/03/15", " 85/03/15"},
                                                             {"100/01/02", "100/01/02"},
                                                             {"        ", ""}};
    for (const auto& [stored, want] : changeLog) EXPECT_EQ(nineByteDate(stored), want);
    // The digits are split in pairs after leading blanks are dropped: 850315 becomes 85/03/15 with
    // a space in front. A blank date gives an empty string, without slashes.
    const std::pair<std::string, std::string> sixDigits[] = {
        {"850315", " 85/03/15"}, {"  850315", " 85/03/15"}, {"      ", ""}};
    for (const auto& [stored, want] : sixDigits) EXPECT_EQ(sixDigitDate(stored), want);
}

}  // namespace
}  // namespace go::upgrades::test
