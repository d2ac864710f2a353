// Keys another program upper-cased in its own code page: told apart from a stale index of ours.

#include "platform/xbase/foreign_casing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/xbase/cdx_stamp.h"
#include "platform/xbase/engine.h"
#include "platform/xbase/table_check.h"
#include "platform/xbase/workspace.h"
#include "tests/support/files.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

// The check takes our key first and the stored key second, and the direction matters: E9 stored as
// C9 passes, C9 stored as E9 does not. Equal keys pass too, so a true result alone does not show
// that another program upper-cased anything.
TEST(ForeignCasing, KeysThatDifferOnlyInsideNonAsciiCharactersByUpperCasing) {
    // A byte's place decides whether its change is allowed. In E9 65 the second byte is a Big5
    // trail byte, so 65 may become 45; FF is no lead byte, so the 61 after it is a plain ASCII
    // letter that our UPPER would already have changed, and the pair fails. A distance of 0x20 is
    // not enough either: 5C to 3C fails because 5C is no letter. Some literals are split because a
    // hex escape would otherwise take in a following e or digit.
    const struct {
        const char* what;
        std::string ours, stored;
        bool casing;
    } cases[] = {
        {"equal", "ADAMS ", "ADAMS ", true},
        {"cp1252 e-acute, then a blank", "REN\xE9  ", "REN\xC9  ", true},
        // E9 is a Big5 lead byte: the e after it is its trail byte, which our UPPER leaves alone.
        {"cp1252 e-acute, then e",
         "REN\xE9"
         "e ",
         "REN\xC9"
         "E ",
         true},
        {"byte-wise trail byte", "\xA4\x70\xA9\xFA", "\xA4\x50\xA9\xFA", true},
        {"cp1252 on Big5", "\xA4\x70\xA9\xFA", "\xA4\x50\xA9\xDA", true},
        {"cp1252 y-diaeresis", "\xFF ", "\x9F ", true},
        {"cp1250 s-caron", "\x9A ", "\x8A ", true},
        {"ASCII letter changed", "ADAMS ", "ADAMZ ", false},
        {"ASCII letter upper-cased outside a character", "Adams ", "ADAMS ", false},
        {"blank after a single high byte",
         "\xFF"
         "a",
         "\x9F"
         "A",
         false},
        {"another Big5 character", "\xA4\x70\xA9\xFA", "\xA4\x70\xA6\x57", false},
        {"lower-cased, not upper", "REN\xC9 ", "REN\xE9 ", false},
        {"trail byte that is no letter", "\xB3\x5C", "\xB3\x3C", false},
        {"the indicator byte",
         "\x80"
         "10001",
         "\x00"
         "10001",
         false},
        {"longer", "AB", "AB ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(differsOnlyInForeignCasing(c.ours, c.stored), c.casing);
    }
}

TEST(ForeignCasing, OnlyExpressionsThatCallUpperCount) {
    // The name counts in any letter case, with a blank before the parenthesis or nested in another
    // call. It does not count as part of a longer identifier or inside a quoted string.
    const struct {
        const char* expr;
        bool upper;
    } cases[] = {{"UPPER(NAME)", true},         {"upper (name)+DTOS(born)", true},
                 {"LEFT(Upper(name),4)", true}, {"name", false},
                 {"UPPERNAME", false},          {"XUPPER(name)", false},
                 {"'UPPER('+name", false},      {"upper_name", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_EQ(expressionUpperCases(c.expr), c.upper);
    }
}

TEST(ForeignCasing, EveryRowOnceAndAtLeastOneKeyUpperCased) {
    // Each entry is a key and its row number. Stored entries are matched by row, not by position,
    // so the first case passes with row 2 listed ahead of row 1.
    const std::vector<OrderEntry> ours = {{"ADAMS ", 1}, {"REN\xE9  ", 2}};
    const struct {
        const char* what;
        std::string expr;
        // The case with row 2 twice holds two entries, as ours does, so comparing counts would not
        // be enough to reject it.
        std::vector<OrderEntry> stored;
        bool casing;
    } cases[] = {
        {"upper-cased, other order", "UPPER(NAME)", {{"REN\xC9  ", 2}, {"ADAMS ", 1}}, true},
        {"the same keys", "UPPER(NAME)", {{"ADAMS ", 1}, {"REN\xE9  ", 2}}, false},
        {"no UPPER in the tag", "NAME", {{"ADAMS ", 1}, {"REN\xC9  ", 2}}, false},
        {"a row missing", "UPPER(NAME)", {{"REN\xC9  ", 2}}, false},
        {"a row twice", "UPPER(NAME)", {{"REN\xC9  ", 2}, {"REN\xC9  ", 2}}, false},
        {"a row that is not ours", "UPPER(NAME)", {{"ADAMS ", 1}, {"REN\xC9  ", 3}}, false},
        {"one other difference", "UPPER(NAME)", {{"ADAMZ ", 1}, {"REN\xC9  ", 2}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(upperCasedElsewhere(c.expr, ours, c.stored), c.casing);
    }
}

// A table of three names under one tag, whose index another program then rewrites with `stored`
// (the keys of rows 1-3): kept as that program's order, or rebuilt as a stale index. An index
// that carries our mark is ours, whatever its keys look like.
TEST(ForeignCasing, AWritableOpenKeepsUpperCasedKeysAndRebuildsAStaleIndex) {
    // These are the keys our UPPER makes, padded to the field's 8 bytes: the trail byte 70 and the
    // byte E9 stay as they are.
    const std::string adams = "ADAMS   ", xiaoming = "\xA4\x70\xA9\xFA    ", rene = "REN\xE9    ";
    const struct {
        const char* what;
        const char* expr;
        std::vector<std::string> stored;
        bool kept;
        // The last case stores the same keys as the first, so this mark alone turns the expected
        // result from kept to rebuilt.
        bool ours = false;
    } cases[] = {
        {"Windows-1252 upper-caser",
         "UPPER(NAME)",
         {adams, "\xA4\x50\xA9\xDA    ", "REN\xC9    "},
         true},
        {"byte-wise upper-caser", "UPPER(NAME)", {adams, "\xA4\x50\xA9\xFA    ", rene}, true},
        {"an ASCII key changed", "UPPER(NAME)", {"ADAMZ   ", xiaoming, rene}, false},
        {"an ASCII key changed beside upper-cased ones",
         "UPPER(NAME)",
         {"ADAMZ   ", "\xA4\x50\xA9\xDA    ", "REN\xC9    "},
         false},
        {"a Big5 character changed", "UPPER(NAME)", {adams, "\xA4\x70\xA6\x57    ", rene}, false},
        {"a tag that does not upper-case",
         "NAME",
         {"Adams   ", "\xA4\x50\xA9\xDA    ", "Ren\xC9    "},
         false},
        {"upper-cased keys in an index of ours",
         "UPPER(NAME)",
         {adams, "\xA4\x50\xA9\xDA    ", "REN\xC9    "},
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Engine engine(FileSystem::real(), EngineOptions{false});
        TableSpec spec;
        spec.fields = {{"NAME", 'C', 8, 0, 0}};
        spec.tags = {{"NAME", c.expr, "", false, false}};
        GO_ASSERT_OK(engine.create(dir.path(), "names", spec));
        {
            // The block ends the workspace before names.cdx is overwritten below, so the table is
            // not in use here while its index is replaced.
            Workspace ws(engine);
            Handle& h = **ws.use(dir.path(), "names");
            // Append order gives these names rows 1 to 3, the order in which each case lists its
            // stored keys. They go in mixed case, so a plain NAME tag has the key Adams where
            // UPPER(NAME) has ADAMS.
            for (const char* name : {"Adams", "\xA4\x70\xA9\xFA", "Ren\xE9"}) {
                GO_ASSERT_OK(h.appendBlank());
                GO_ASSERT_OK(h.putText("name", name));
            }
        }
        CdxTag tag;
        tag.info.name = "NAME";
        tag.info.keyExpr = c.expr;
        // Matches the width of the NAME field and of every stored key.
        tag.info.keyLength = 8;
        for (uint32_t r = 1; r <= 3; ++r) tag.entries.push_back({c.stored[r - 1], r});
        // Entries go in by key bytes, compared as unsigned: REN (52) comes before A4, so the rows
        // run 1, 3, 2. The written index is thus in order, and only its keys can differ from ours.
        std::sort(tag.entries.begin(), tag.entries.end(),
                  [](const CdxEntry& a, const CdxEntry& b) { return a.key < b.key; });
        std::string theirs = writeCdx({tag});
        // Marking changes the bytes in place, so it has to come before the write: the comparisons
        // at the end need exactly what went to disk.
        if (c.ours) markCdxAsOurs(theirs);
        ASSERT_TRUE(writeFile(dir.file("names.cdx"), theirs));
        {
            // The table is released at the end of this block, before the files are read back, so
            // anything written on closing is compared too.
            auto t = engine.open(dir.path(), "names");
            GO_ASSERT_OK(t);
            EXPECT_EQ((*t)->indexRepairedOnOpen(), !c.kept);
            if (c.kept) {
                // A kept order is reported through a status that names the tag, while the open
                // itself succeeds.
                EXPECT_EQ((*t)->foreignOrder().code(), StatusCode::Locked);
                EXPECT_NE((*t)->foreignOrder().message().find("tag NAME"), std::string::npos)
                    << (*t)->foreignOrder().message();
                EXPECT_EQ((*t)->foreignTags(), std::vector<std::string>{"NAME"});
            } else {
                GO_EXPECT_OK((*t)->foreignOrder());
            }
        }
        if (c.kept) {
            // Kept means byte for byte. EXPECT_TRUE on the comparison keeps a failure from
            // printing the whole binary index.
            EXPECT_TRUE(readFile(dir.file("names.cdx")) == theirs);
        } else {
            EXPECT_TRUE(readFile(dir.file("names.cdx")) != theirs);
            // Different bytes alone would not show a correct rebuild, so the table is also checked
            // as a whole.
            EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("names.dbf")).clean());
        }
    }
}

}  // namespace
}  // namespace go::xbase::test
