/*
 * Runs the association catalogue screen against an in-memory catalogue and scripted dialogs, to
 * check when a save creates tables and what a refusal leaves behind. The screen reads kinds and
 * rows from FakeCatalogue, narrows the list through its filter, and on saving a new row asks it
 * for the codes in use, for files in the way and for new tables. The fake records successful
 * creations, and its fields let a test block them. A test opens the screen first, then appends or
 * modifies, edits and saves; answers must be queued before the call that asks.
 */
#include "utilities/catalogue_screen.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"
#include "tests/support/memory_table.h"

using namespace go;
using namespace go::utilities;
using namespace go::forms;
using namespace go::data;
using go::testing_support::MemoryTable;

namespace {

// Shorthand for the conversion to Big5. Stored names and edits go through it, while dialog texts
// are compared as plain literals.
constexpr auto* b5 = &testing_support::big5;

class FakeCatalogue final : public CatalogueAccess {
public:
    explicit FakeCatalogue(std::vector<MemoryTable::Row> rows) : table(std::move(rows)) {}
    std::vector<KindRow> kinds() override { return kindRows; }
    MainTable& associations() override { return table; }
    Status filterKind(const std::string& itemNo) override {
        // Captures the number by value because the filter is used after this call returns. A row
        // without item_no is hidden.
        return table.setFilter([itemNo](const MemoryTable::Row& r) {
            auto it = r.find("item_no");
            return it != r.end() && it->second == itemNo;
        });
    }
    std::vector<std::string> allCodes() override {
        std::vector<std::string> out;
        // Goes through the stored rows, not the filtered view, so codes of other kinds count too.
        // Each row must have dbfname, since at() throws without it.
        for (const auto& r : table.written()) out.push_back(r.at("dbfname"));
        return out;
    }
    bool tablesInTheWay(const std::string& code, const std::string&) override {
        return occupied.count(code) != 0;
    }
    Status createTables(const std::string& code, const std::string& kind) override {
        if (blocked) return exists("c" + code + ".dbf already exists");
        created.push_back(code + "/" + kind);
        return Status::ok();
    }

    std::vector<KindRow> kindRows = {{"01", b5("藥師全聯會")}, {"02", b5("藥劑生全聯會")}};
    MemoryTable table;
    std::vector<std::string> created;
    // Makes createTables fail although tablesInTheWay reports nothing, so the screen learns of the
    // conflict only when it creates. Codes in occupied are seen beforehand and lead to the
    // question about another code.
    bool blocked = false;
    std::set<std::string> occupied;  // codes whose files are in the way
};

MemoryTable::Row assoc(const char* kind, const char* name, const char* code) {
    return {{"item_no", kind}, {"item_name", b5(name)}, {"dbfname", code}, {"money1", "500"}};
}

std::vector<MemoryTable::Row> threeAssociations() {
    // The codes run across the kinds: 01 and 03 belong to kind 01, 02 to kind 02. The next code is
    // therefore 04; counting within kind 02 alone would give 03, which is taken.
    return {assoc("01", "台北市藥師公會", "01"), assoc("02", "藥劑生公會", "02"),
            assoc("01", "新北市藥師公會", "03")};
}

}  // namespace

TEST(CatalogueScreen, SavingANewAssociationCreatesItsTablesAtOnce) {
    FakeCatalogue cat(threeAssociations());
    ui::ScriptedDialogs dialogs;
    CatalogueScreen s(cat, dialogs);
    s.open();
    ASSERT_EQ(s.entries().size(), 2u);  // kind 01 only
    s.chooseKind(1);
    ASSERT_EQ(s.entries().size(), 1u);
    s.append();
    EXPECT_FALSE(s.kindListEnabled());
    EXPECT_EQ(s.focus(), "item_name");
    // A blank name is refused without leaving the edit, so the name can be filled in and saved
    // with no second append.
    EXPECT_EQ(s.save(), SaveOutcome::Refused);
    EXPECT_EQ(dialogs.messages().back().text, "分會名稱空白,請重新輸入");
    EXPECT_EQ(dialogs.messages().back().icon, ui::Icon::Information);
    s.edit("item_name", b5("高雄市藥劑生公會"));
    EXPECT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_EQ(cat.created, (std::vector<std::string>{"04/02"}));  // code over all kinds
    ASSERT_EQ(s.entries().size(), 2u);
    EXPECT_EQ(s.shown("dbfname"), "04");
    EXPECT_EQ(s.shown("item_no"), "02");
}

TEST(CatalogueScreen, CancelCreatesNothingAndRenamingKeepsTheCode) {
    FakeCatalogue cat(threeAssociations());
    ui::ScriptedDialogs dialogs;
    CatalogueScreen s(cat, dialogs);
    s.open();
    s.append();
    s.edit("item_name", b5("不要的"));
    s.cancel();
    EXPECT_TRUE(cat.created.empty());
    EXPECT_EQ(cat.table.written().size(), 3u);

    // Position 1 in the list of kind 01 is the third stored row, because the row of kind 02
    // between them is filtered out. Hence index 2 in the checks below.
    s.choose(1);
    s.modify();
    s.edit("item_name", b5("新北市藥師公會（改）"));
    EXPECT_EQ(s.save(), SaveOutcome::Saved);
    EXPECT_TRUE(cat.created.empty());
    EXPECT_EQ(cat.table.written()[2].at("dbfname"), "03");
    EXPECT_EQ(cat.table.written()[2].at("item_name"), b5("新北市藥師公會（改）"));
}

TEST(CatalogueScreen, TablesInTheWayRefuseTheSave) {
    FakeCatalogue cat(threeAssociations());
    cat.blocked = true;
    ui::ScriptedDialogs dialogs;
    CatalogueScreen s(cat, dialogs);
    s.open();
    s.append();
    s.edit("item_name", b5("台中市藥師公會"));
    EXPECT_EQ(s.save(), SaveOutcome::Refused);
    // The text of the failed status is shown as it is. The screen stays in edit mode, and the
    // three stored rows show that no row is kept without its tables.
    EXPECT_EQ(dialogs.messages().back().text, "c04.dbf already exists");
    EXPECT_EQ(s.mode(), Mode::Edit);
    EXPECT_EQ(cat.table.written().size(), 3u);
}

TEST(CatalogueScreen, FilesInTheWayOfferTheNextFreeCode) {
    const struct {
        std::set<std::string> occupied;
        ui::Answer answer;
        const char* question;  // empty: none asked
        const char* created;   // empty: refused
    } kCases[] = {
        {{"04"},
         ui::Answer::Yes,
         "公會代號 [ 04 ] 的資料檔已存在, 是否改用代號 [ 05 ] 建立新公會?",
         "05/01"},
        {{"04", "05"},
         ui::Answer::Yes,
         "公會代號 [ 04 ] 的資料檔已存在, 是否改用代號 [ 06 ] 建立新公會?",
         "06/01"},
        {{"04"},
         ui::Answer::No,
         "公會代號 [ 04 ] 的資料檔已存在, 是否改用代號 [ 05 ] 建立新公會?",
         ""},
    };
    for (const auto& c : kCases) {
        FakeCatalogue cat(threeAssociations());
        cat.occupied = c.occupied;
        ui::ScriptedDialogs dialogs;
        CatalogueScreen s(cat, dialogs);
        s.open();
        s.append();
        s.edit("item_name", b5("台中市藥師公會"));
        dialogs.answerNext(c.answer);
        // An empty string starts with the terminating zero, so this is false for the refused case.
        // Otherwise the first two characters of created are the code: "05/01" gives "05".
        const bool made = *c.created != 0;
        EXPECT_EQ(s.save(), made ? SaveOutcome::Saved : SaveOutcome::Refused);
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().front().text, c.question);
        EXPECT_EQ(cat.created,
                  made ? std::vector<std::string>{c.created} : std::vector<std::string>{});
        if (made) {
            EXPECT_EQ(s.shown("dbfname"), std::string(c.created, 2));
        } else {
            EXPECT_EQ(s.mode(), Mode::Edit);
        }
    }
}

TEST(CatalogueScreen, NoFreeCodeLeftIsSaid) {
    FakeCatalogue cat(threeAssociations());
    // Occupies "04" to "99", and the rows already use 01 to 03, so no two-digit code is left to
    // offer.
    for (int v = 4; v <= 99; ++v)
        cat.occupied.insert(std::string{char('0' + v / 10), char('0' + v % 10)});
    ui::ScriptedDialogs dialogs;
    CatalogueScreen s(cat, dialogs);
    s.open();
    s.append();
    s.edit("item_name", b5("台中市藥師公會"));
    EXPECT_EQ(s.save(), SaveOutcome::Refused);
    EXPECT_EQ(dialogs.messages().back().text,
              "公會代號 [ 04 ] 之後已無未使用的代號, 無法再新增公會");
    EXPECT_TRUE(cat.created.empty());
}

TEST(CatalogueScreen, DeletingKeepsTablesAndBlankNamesDisableButtons) {
    FakeCatalogue cat({assoc("01", "台北市藥師公會", "01")});
    cat.kindRows.push_back({"03", "                    "});  // a kind without a name
    ui::ScriptedDialogs dialogs;
    CatalogueScreen s(cat, dialogs);
    s.open();
    EXPECT_TRUE(s.enabled(Button::Modify));
    dialogs.answerNext(ui::Answer::Yes);
    s.remove();
    EXPECT_EQ(dialogs.messages().back().caption, "刪除紀錄->細項資料");
    EXPECT_TRUE(s.entries().empty());
    EXPECT_FALSE(s.enabled(Button::Modify));  // no association left
    EXPECT_FALSE(s.enabled(Button::Delete));
    EXPECT_TRUE(s.enabled(Button::Append));
    s.chooseKind(2);
    EXPECT_FALSE(s.enabled(Button::Append));  // the kind's name is blank
    EXPECT_TRUE(cat.created.empty());
}

TEST(CatalogueScreen, AKindThatCannotBeShownKeepsTheListAsItWas) {
    FakeCatalogue cat(threeAssociations());
    ui::ScriptedDialogs dialogs;
    CatalogueScreen s(cat, dialogs);
    s.open();
    // Set after open, so only the move that follows the change of kind fails. The screen must then
    // return to kind 0 with its two entries and its current row.
    cat.table.moveFault = ioError("cannot write citem1.dbf");
    s.chooseKind(1);
    EXPECT_EQ(dialogs.messages().back(),
              (ui::Message{"cannot write citem1.dbf", "錯誤", ui::Icon::Stop, ui::Buttons::Ok,
                           ui::Answer::Ok}));
    EXPECT_EQ(s.currentKind(), 0);
    EXPECT_EQ(s.entries().size(), 2u);
    EXPECT_EQ(s.shown("item_name"), b5("台北市藥師公會"));
}
