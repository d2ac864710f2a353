// A table's rows through the comma-separated text file and back by position: line breaks,
// quotes, commas, leading blanks and memo texts come back as they were; a value longer than its
// new field is cut on a whole character and counted.
#include "upgrades/row_text_file.h"

#include <gtest/gtest.h>

#include "platform/xbase/workspace.h"
#include "tests/support/big5.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::upgrades {
namespace {

using testing_support::big5;

// The member-like table of the engine tests with the name `nameWidth` bytes wide.
xbase::TableSpec spec(uint16_t nameWidth) {
    // Field 1 is NAME, the only field whose width differs between the tables made here; their tags
    // are dropped.
    xbase::TableSpec s = testing_support::memberSpec();
    s.fields[1].length = nameWidth;
    s.tags.clear();
    return s;
}

// Takes three rows from a table with a 20-byte name through text into one with an 8-byte name.
// Everything but the third name must survive whole.
TEST(RowTextFile, ValuesComeBackByPositionAndLongTextIsCutOnAWholeCharacter) {
    testing_support::TempDir dir;
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    GO_ASSERT_OK(engine.create(dir.path(), "old", spec(20)));
    GO_ASSERT_OK(engine.create(dir.path(), "new", spec(8)));
    // The values are awkward on purpose: a leading blank, a comma, quotes and line breaks in both
    // character and memo fields, a negative fee, a blank date, an empty memo, and a 302-byte memo
    // ending in a line break.
    const std::vector<testing_support::MemberRow> rows = {
        {"0001", big5(" 王小明"), 1200, true, "19700101", big5("第一行\r\n第二行, 有\"引號\"")},
        {"0002", "a,\"b\"\nc", -35, false, "        ", ""},
        {"0003", big5("A許功蓋的名字"), 0, false, "20000229", std::string(300, 'x') + "\r\n"},
    };
    {
        // The workspace ends with this block, before the same table is opened again for reading.
        xbase::Workspace ws(engine);
        GO_ASSERT_OK(testing_support::fillMembers(**ws.use(dir.path(), "old"), rows));
    }
    auto old = engine.open(dir.path(), "old", xbase::Use::ReadOnly);
    ASSERT_TRUE(old.isOk());
    Result<std::string> text = rowsAsText(**old);
    ASSERT_TRUE(text.isOk()) << text.status().message();
    auto parsed = parseRowsText(*text);
    ASSERT_TRUE(parsed.isOk()) << parsed.status().message();
    // Line breaks inside values must not count as row ends, or there would be more than three
    // rows.
    ASSERT_EQ(parsed->size(), rows.size());

    auto target = engine.open(dir.path(), "new", xbase::Use::Exclusive);
    ASSERT_TRUE(target.isOk());
    std::vector<xbase::AppendCut> cuts;
    Result<uint32_t> added = appendByPosition(**target, *parsed, cuts);
    ASSERT_TRUE(added.isOk()) << added.status().message();
    EXPECT_EQ(*added, rows.size());
    // Lets go of the exclusive handle before the workspace below opens the same table.
    target->reset();

    xbase::Workspace ws(engine);
    xbase::Handle& h = **ws.use(dir.path(), "new");
    // Record numbers start at 1 and the vector at 0, hence r - 1 below.
    for (uint32_t r = 1; r <= rows.size(); ++r) {
        SCOPED_TRACE(r);
        const testing_support::MemberRow& v = rows[r - 1];
        GO_ASSERT_OK(h.gotoRecno(r));
        EXPECT_EQ(*h.text("indx"), v.indx);
        EXPECT_EQ(*h.text("note"), v.note);
        EXPECT_EQ(*h.number("fee"), v.fee);
        EXPECT_EQ(*h.logical("paid"), v.paid);
        EXPECT_EQ(*h.date("born"), v.born);
    }
    GO_ASSERT_OK(h.gotoRecno(1));
    // The blank and three two-byte characters make 7 bytes, so the 8-byte field gives one trailing
    // blank.
    EXPECT_EQ(*h.text("name"), big5(" 王小明") + " ");
    GO_ASSERT_OK(h.gotoRecno(2));
    // Also 7 bytes, with the line feed counted as one, and so padded by one blank.
    EXPECT_EQ(*h.text("name"), std::string("a,\"b\"\nc") + " ");
    // "A許功蓋的名字" is 13 bytes: eight would split 的, so seven are kept.
    GO_ASSERT_OK(h.gotoRecno(3));
    EXPECT_EQ(*h.text("name"), big5("A許功蓋") + " ");
    // Just one cut is reported: record 3, field NAME, 13 bytes long, 7 kept. The two 7-byte names
    // fit and add no entry.
    EXPECT_EQ(cuts, (std::vector<xbase::AppendCut>{{3, "NAME", 13, 7}}));
}

// Each refusal comes back as a status code, and the record count must still be 0 after both failed
// appends.
TEST(RowTextFile, MalformedTextAndRowsTooWideAreRefusedWithNothingWritten) {
    // The second quote is followed by x, neither doubled nor at the end of a value, and the last
    // quote is never closed.
    EXPECT_EQ(parseRowsText("\"open quote,\"x\"\r\n\"").status().code(), StatusCode::Corrupt);
    testing_support::TempDir dir;
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    GO_ASSERT_OK(engine.create(dir.path(), "t", spec(4)));
    auto t = engine.open(dir.path(), "t", xbase::Use::Exclusive);
    ASSERT_TRUE(t.isOk());
    std::vector<xbase::AppendCut> cuts;
    // The table has six fields and the second row seven values. The row before it must not be
    // written either, which the count of 0 shows.
    const std::vector<std::vector<std::string>> rows = {{"0001"},
                                                        {"0002", "a", "1", "T", "", "", "extra"}};
    EXPECT_EQ(appendByPosition(**t, rows, cuts).status().code(), StatusCode::Invalid);
    EXPECT_EQ((*t)->recordCount(), 0u);
    // The third value goes to FEE, a numeric field, which cannot take a word.
    const std::vector<std::vector<std::string>> notANumber = {{"0001", "a", "twelve"}};
    EXPECT_EQ(appendByPosition(**t, notANumber, cuts).status().code(), StatusCode::Invalid);
    EXPECT_EQ((*t)->recordCount(), 0u);
}

}  // namespace
}  // namespace go::upgrades
