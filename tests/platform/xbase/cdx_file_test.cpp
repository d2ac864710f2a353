/*
 * Builds index files as strings in memory and checks them byte by byte, by reading them back, and
 * by damaging them. Entries go through makeTag, which sorts them, then writeCdx lays out the
 * pages, and readCdx or readCdxTagInfos parses the same string; the file name passed along serves
 * for messages. Several tests patch or compare fixed offsets, which hold because the file header
 * takes 1024 bytes, a one-page tag directory follows at 1024, the first tag header at 1536 and its
 * first leaf at 2560. Random keys come from fixed seeds, so a failing case can be run again.
 */
#include "platform/xbase/cdx_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "cdx_test_util.h"
#include "platform/xbase/key_expr.h"

namespace go::xbase {
namespace {

using test::get16;
using test::get32;
using test::get32be;
using test::put32;

// Entries may come in any order, but their keys are taken as they are: nothing here pads them to
// keyLength, so callers do that themselves. The options keep the default of the tag info unless a
// test sets them afterwards.
CdxTag makeTag(const std::string& name, const std::string& expr, uint16_t keyLength,
               std::vector<CdxEntry> entries, char fill = ' ') {
    CdxTag tag;
    tag.info.name = name;
    tag.info.keyExpr = expr;
    tag.info.keyLength = keyLength;
    tag.info.fill = fill;
    std::sort(entries.begin(), entries.end(), [](const CdxEntry& a, const CdxEntry& b) {
        // std::string compares bytes as unsigned, so Big5 lead bytes such as 0xA4 sort after
        // ASCII. Equal keys fall back to the record number, which gives repeated keys one definite
        // order.
        return a.key != b.key ? a.key < b.key : a.recno < b.recno;
    });
    tag.entries = std::move(entries);
    return tag;
}

// A string longer than n is cut, not only filled up with blanks.
std::string padded(const std::string& s, size_t n) {
    std::string out = s;
    out.resize(n, ' ');
    return out;
}

// ---- the two worked examples ---------------------------------------------------------------

TEST(CdxWorkedExampleTest, ThreeKeyLeafOfARealFile) {
    CdxTag tag = makeTag(
        "KEY_NAME", "key_name", 50,
        {{padded("CALLS", 50), 1}, {padded("CONTACTS", 50), 2}, {padded("CONTACT_TYPES", 50), 3}});
    // Set by hand because a tag left at its default reads back as 0x60.
    tag.info.options = 0x64;
    std::string file = writeCdx({tag});
    // 1024 for the file header, 512 for the directory leaf, 1024 for the tag header and its
    // expression pool, 512 for the single key leaf: 3072.
    ASSERT_EQ(file.size(), 3072u);

    // The page as found in the real file, at offset 2560. Its writer also set attribute bit
    // 0x04 and left four stale bytes in the free area; ours leaves both clear.
    std::string real(512, '\0');
    test::putBytes(real, 0x00, "07 00 03 00 FF FF FF FF FF FF FF FF D0 01 0F 00");
    test::putBytes(real, 0x10, "00 00 3F 3F 04 06 06 02 01 B4 12 A8 73 94 03 70 94 00");
    test::putBytes(real, 0x1EE, "5F 54 59 50 45 53 4F 4E 54 41 43 54 53 43 41 4C 4C 53");
    std::string ours = real;
    ours[0] = 0x03;
    test::putBytes(ours, 0x1E, "00 00 00 00");
    EXPECT_EQ(test::hex(file.substr(2560, 512)), test::hex(ours));

    // The tag header: root, key length, options, signature, expression pool.
    EXPECT_EQ(get32(file, 1536), 2560u);
    EXPECT_EQ(get16(file, 1536 + 12), 50);
    EXPECT_EQ(static_cast<uint8_t>(file[1536 + 14]), 0x64);
    EXPECT_EQ(file[1536 + 15], 0x01);
    EXPECT_EQ(test::hex(file.substr(1536 + 502, 10)), "00 00 09 00 01 00 00 00 09 00");
    // The explicit length keeps the two zero bytes in the expected string; built from the literal
    // alone it would end after the 8 letters and could not equal 10 bytes.
    EXPECT_EQ(file.substr(1536 + 512, 10), std::string("key_name\0\0", 10));

    // The real page reads back as the same three keys.
    std::string realFile = file;
    // The replacement is exactly one page long, so the offsets stored in the rest of the file
    // still hold. It shows that the reader accepts the extra attribute bit and the stale bytes.
    realFile.replace(2560, 512, real);
    auto read = readCdx(realFile, "real.cdx");
    ASSERT_TRUE(read.isOk()) << read.status().message();
    ASSERT_EQ(read->size(), 1u);
    const CdxTag& back = (*read)[0];
    EXPECT_EQ(back.info.name, "KEY_NAME");
    EXPECT_EQ(back.info.keyExpr, "key_name");
    EXPECT_EQ(back.info.forExpr, "");
    EXPECT_EQ(back.info.options, 0x64);
    ASSERT_EQ(back.entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.entries[i].key, tag.entries[i].key);
        EXPECT_EQ(back.entries[i].recno, tag.entries[i].recno);
    }
}

TEST(CdxWorkedExampleTest, ThreeBig5Keys) {
    // 王小明 (rec 1), 李四 (rec 2), 王大同 (rec 3); dup 3 cuts 王小明's second character in half.
    CdxTag tag = makeTag("NAME", "name", 20,
                         {{padded("\xA4\xFD\xA4\x70\xA9\xFA", 20), 1},
                          {padded("\xA7\xF5\xA5\x7C", 20), 2},
                          {padded("\xA4\xFD\xA4\x6A\xA6\x50", 20), 3}});
    std::string file = writeCdx({tag});
    std::string leaf(512, '\0');
    test::putBytes(leaf, 0x00, "03 00 03 00 FF FF FF FF FF FF FF FF D5 01 3F 00");
    test::putBytes(leaf, 0x10, "00 00 1F 1F 06 05 05 02 03 70 C1 70 02 80");
    // Key text fills the page from its end downwards. Sorting puts record 3 first, stored as 6
    // bytes without its 14 padding blanks; record 1 follows with only 70 A9 FA, since A4 FD A4 is
    // shared with the key before; record 2 shares nothing and stores its 4 bytes in front of
    // those.
    test::putBytes(leaf, 0x1F3, "A7 F5 A5 7C 70 A9 FA A4 FD A4 6A A6 50");
    EXPECT_EQ(test::hex(file.substr(2560, 512)), test::hex(leaf));

    // File header by the writer checklist, and the one-entry directory leaf: NAME -> 1536,
    // 4+4 bits for the counts, 1536 needs 11 bits, so 3-byte entries with 16 record bits.
    EXPECT_EQ(get32(file, 0), 1024u);
    EXPECT_EQ(get32(file, 4), 0u);
    EXPECT_EQ(get16(file, 12), 10);
    EXPECT_EQ(static_cast<uint8_t>(file[14]), 0xE0);
    EXPECT_EQ(file[15], 0x01);
    EXPECT_EQ(test::hex(file.substr(502, 10)), "00 00 01 00 01 00 00 00 01 00");
    EXPECT_EQ(test::hex(file.substr(512, 2)), "00 00");
    std::string dir(512, '\0');
    test::putBytes(dir, 0x00, "03 00 01 00 FF FF FF FF FF FF FF FF E1 01 FF FF");
    test::putBytes(dir, 0x10, "00 00 0F 0F 10 04 04 03 00 06 60");
    test::putBytes(dir, 0x1FC, "4E 41 4D 45");
    EXPECT_EQ(test::hex(file.substr(1024, 512)), test::hex(dir));
}

// ---- round trips ----------------------------------------------------------------------------

struct RoundTripCase {
    const char* label;
    uint16_t keyLength;
    char kind;  // 'A' ASCII, 'B' Big5 text, 'S' one repeated key, 'N' numeric, 'D' date,
                // 'I' integer
    size_t count;
    uint32_t recnoStep;  // record numbers are 1, 1 + step, 1 + 2 * step, ... (shuffled keys)
    int entryBytes;      // the entry width every leaf must use; 0 = not checked
};

// Returns entries in record number order, not key order, so they must pass through makeTag before
// they are written. Keys may repeat in each kind, which also exercises the ordering by record
// number.
std::vector<CdxEntry> makeEntries(const RoundTripCase& c, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<CdxEntry> out;
    out.reserve(c.count);
    const char* kAscii = "ABCDE abcde0123";
    for (size_t i = 0; i < c.count; ++i) {
        std::string key;
        switch (c.kind) {
            case 'A':
            case 'B': {
                // The added 1 makes the full key length reachable, and 0 gives a key of blanks
                // only.
                size_t length = rng() % (c.keyLength + 1u);
                while (key.size() < length) {
                    // A two-byte character is added only while both bytes still fit, so none is
                    // cut at the end of the key; a last single byte is filled from the ASCII set.
                    // Lead bytes run from 0xA4 to 0xA6, second bytes from 0x40 to 0x7E or 0xA1 to
                    // 0xFE.
                    if (c.kind == 'B' && key.size() + 2 <= length && rng() % 3 != 0) {
                        key += static_cast<char>(0xA4 + rng() % 3);
                        key += static_cast<char>(rng() % 2 ? 0x40 + rng() % 0x3F
                                                           : 0xA1 + rng() % 0x5E);
                    } else {
                        key += kAscii[rng() % 15];
                    }
                }
                key.resize(c.keyLength, ' ');
                break;
            }
            case 'S':
                key = padded("SAME", c.keyLength);
                break;
            case 'N':
                // Quarters from -250 to 250, which a double holds exactly. The cast comes before
                // the subtraction because the generator's result is unsigned and would wrap below
                // zero. With 2001 possible values, 20000 rows are sure to repeat keys.
                key = encodeNumericKey((static_cast<int>(rng() % 2001) - 1000) / 4.0);
                break;
            case 'D': {
                char date[9];
                std::snprintf(
                    date, sizeof date, "%04u%02u%02u", static_cast<unsigned>(1990 + rng() % 40),
                    static_cast<unsigned>(1 + rng() % 12), static_cast<unsigned>(1 + rng() % 28));
                // About one key in ten is the blank date. Days stop at 28 so that the others are
                // real dates in any month.
                key = rng() % 10 == 0 ? encodeDateKey("        ") : encodeDateKey(date);
                break;
            }
            case 'I':
                key = encodeIntegerKey(static_cast<int32_t>(rng() % 5000) - 2500);
                break;
        }
        out.push_back({key, static_cast<uint32_t>(1 + i * c.recnoStep)});
    }
    return out;
}

TEST(CdxRoundTripTest, TagsReadBackKeyForKeyAndFollowTheFormatRules) {
    // An entry packs the record number with a duplicate and a trailing count, each count wide
    // enough for the key length. With 1-byte keys, 1 + 1 bits and 6 for record 60 fill one byte;
    // with 20-byte keys, 5 + 5 and 6 for record 63 fill two. With 240-byte keys, 8 + 8 and 17 for
    // record 74951 make 33 bits, so five bytes.
    const RoundTripCase cases[] = {
        {"1-byte entries", 1, 'A', 60, 1, 1},
        {"1-byte entries, 3-byte keys", 3, 'A', 15, 1, 1},
        {"2-byte entries", 20, 'B', 63, 1, 2},
        {"3-byte entries, multi-level", 4, 'A', 20000, 1, 3},
        {"4-byte entries", 12, 'A', 3000, 300, 4},
        {"5-byte entries, deep tree", 240, 'A', 1500, 50, 5},
        {"Big5 keys, multi-level", 12, 'B', 30000, 1, 0},
        {"one key repeated", 10, 'S', 5000, 1, 0},
        {"numeric keys", 8, 'N', 20000, 1, 0},
        {"date keys", 8, 'D', 20000, 1, 0},
        {"integer keys", 4, 'I', 20000, 1, 0},
        {"no keys", 10, 'A', 0, 1, 0},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Text keys are padded with blanks, encoded ones with zero bytes. Writer, reader and tree
        // check need the same fill, or trailing bytes dropped from a page would come back as
        // different ones.
        char fill = std::strchr("ABS", c.kind) ? ' ' : '\0';
        CdxTag tag = makeTag("T", "expr", c.keyLength, makeEntries(c, c.keyLength * 31u + 7), fill);
        // writeCdx also accepts entries that break the rules and cuts or pads them, so a bad
        // fixture has to be caught here, before it looks like a reading fault.
        ASSERT_TRUE(checkCdxTags({tag}).isOk());
        std::string file = writeCdx({tag});
        EXPECT_EQ(file.size() % 512, 0u);

        auto read = readCdx(file, "t.cdx", [&](const CdxTagInfo&) { return fill; });
        ASSERT_TRUE(read.isOk()) << read.status().message();
        ASSERT_EQ(read->size(), 1u);
        const std::vector<CdxEntry>& back = (*read)[0].entries;
        ASSERT_EQ(back.size(), tag.entries.size());
        for (size_t i = 0; i < back.size(); ++i) {
            ASSERT_EQ(test::hex(back[i].key), test::hex(tag.entries[i].key)) << "key " << i;
            ASSERT_EQ(back[i].recno, tag.entries[i].recno) << "key " << i;
        }

        // A round trip would also pass if writer and reader shared a mistake, so the raw pages are
        // checked as well, starting from the root offset in the tag header.
        test::TreeFacts facts =
            test::checkTree(file, get32(file, 1536), c.keyLength, fill, tag.entries);
        if (c.entryBytes != 0) {  // the widest leaf; leaves with small record numbers are narrower
            ASSERT_FALSE(facts.entryBytes.empty());
            EXPECT_EQ(*facts.entryBytes.rbegin(), c.entryBytes);
        }
        if (c.count >= 20000) {
            EXPECT_GE(facts.levels, 2) << "expected interior nodes";
        }
    }
}

TEST(CdxRoundTripTest, SeveralTagsWithForExpressionsAndOptions) {
    CdxTag byName = makeTag("name", "UPPER(name)", 6, {{"ABC   ", 2}, {"ABD   ", 1}});
    CdxTag active = makeTag("ACTIVE", "indx", 4, {{"0001", 1}});
    active.info.forExpr = "!DELETED()";
    CdxTag unique = makeTag("UNIQ", "indx", 4, {{"0001", 1}});
    unique.info.options = 0x61;
    unique.info.descending = true;
    CdxTag empty = makeTag("EMPTYTAG", "date", 8, {}, '\0');
    std::string file = writeCdx({byName, active, unique, empty});

    auto infos = readCdxTagInfos(file, "multi.cdx");
    ASSERT_TRUE(infos.isOk()) << infos.status().message();
    std::vector<std::string> names;
    for (const CdxTagInfo& info : *infos) names.push_back(info.name);
    // Tags come back in name order and in capitals, not in the order they were passed, so the
    // indexes below follow this list: 0 is ACTIVE, 2 is NAME, 3 is UNIQ.
    EXPECT_EQ(names, (std::vector<std::string>{"ACTIVE", "EMPTYTAG", "NAME", "UNIQ"}));
    EXPECT_EQ((*infos)[0].forExpr, "!DELETED()");
    EXPECT_EQ((*infos)[0].keyExpr, "indx");
    // The for expression alone adds 0x08 to the default 0x60; NAME, which has none, stays at 0x60.
    EXPECT_EQ((*infos)[0].options, 0x68);
    EXPECT_EQ((*infos)[2].keyExpr, "UPPER(name)");
    EXPECT_EQ((*infos)[2].options, 0x60);
    EXPECT_EQ((*infos)[3].options, 0x61);
    EXPECT_TRUE((*infos)[3].descending);
    EXPECT_FALSE((*infos)[2].descending);

    auto all = readCdx(file, "multi.cdx");
    ASSERT_TRUE(all.isOk()) << all.status().message();
    // A tag without keys is still written and listed, with an empty entry list.
    EXPECT_EQ((*all)[1].entries.size(), 0u);
    ASSERT_EQ((*all)[2].entries.size(), 2u);
    EXPECT_EQ((*all)[2].entries[0].recno, 2u);
}

TEST(CdxRoundTripTest, CheckNamesTheFirstFault) {
    CdxTag tag = makeTag("T", "x", 4, {{"AAAA", 1}, {"BBBB", 2}});
    std::swap(tag.entries[0], tag.entries[1]);
    Status unsorted = checkCdxTags({tag});
    EXPECT_EQ(unsorted.code(), StatusCode::Invalid);
    EXPECT_NE(unsorted.message().find("out of order"), std::string::npos);
    // This overwrites BBBB, now in first place, and AAA sorts before AAAA, so the entries are in
    // order again and the short key is the only fault left.
    tag.entries[0].key = "AAA";
    EXPECT_NE(checkCdxTags({tag}).message().find("has 3 bytes"), std::string::npos);
    // One above the longest length allowed. Both keys now have the wrong size too, yet the key
    // length is what gets reported.
    tag.info.keyLength = 241;
    EXPECT_NE(checkCdxTags({tag}).message().find("key length 241"), std::string::npos);

    // What breaks the rules still gives a file that reads: keys cut or padded to the length.
    tag.info.keyLength = 4;
    tag.entries = {{"AA", 1}, {"BBBBBB", 2}};
    auto read = readCdx(writeCdx({tag}), "t.cdx");
    ASSERT_TRUE(read.isOk());
    EXPECT_EQ((*read)[0].entries[0].key, "AA  ");
    EXPECT_EQ((*read)[0].entries[1].key, "BBBB");
}

// ---- damaged files --------------------------------------------------------------------------

TEST(CdxDamageTest, DamagedFilesAreCorrupt) {
    // A two-level tag: root interior at the end, leaves from 2560.
    RoundTripCase c{"", 12, 'B', 600, 1, 0};
    std::string good = writeCdx({makeTag("NAME", "name", 12, makeEntries(c, 5))});
    ASSERT_TRUE(readCdx(good, "good.cdx").isOk());
    const uint32_t tagHeader = 1536, root = get32(good, tagHeader);
    // Offset of the child page number in the root's entry i: past the 12-byte page head, past i
    // entries of 20 bytes (12 of key and 8 more), then past this entry's key and four bytes. Entry
    // 1 gives root + 48. The number is stored high byte first, hence get32be and hexBe, while the
    // page's own fields are read with get32.
    auto childField = [&](uint32_t i) { return root + 12 + i * (12 + 8) + 12 + 4; };
    const uint32_t firstLeaf = get32be(good, childField(0));
    const uint32_t secondLeaf = get32be(good, childField(1));
    // The damage below is aimed at fields of an interior page and of leaves. If the tree had
    // another shape, the patches would hit other bytes and the cases would prove nothing.
    ASSERT_EQ(get16(good, root) & 2, 0) << "root must be interior";
    ASSERT_EQ(get16(good, firstLeaf) & 2, 2);

    const struct {
        const char* label;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"empty", [](std::string& f) { f.clear(); }},
        {"header only", [](std::string& f) { f.resize(1024); }},
        {"no tag header", [](std::string& f) { f.resize(1600); }},
        {"last page cut", [](std::string& f) { f.resize(f.size() - 512); }},
        {"one byte short", [](std::string& f) { f.resize(f.size() - 1); }},
        {"directory root outside", [](std::string& f) { put32(f, 0, 0x7FFFFE00); }},
        {"directory root unaligned", [](std::string& f) { put32(f, 0, 1030); }},
        {"directory root in the header", [](std::string& f) { put32(f, 0, 0); }},
        {"directory key length 0", [](std::string& f) { f[12] = 0; }},
        {"tag header offset outside",
         [&](std::string& f) {
             // Makes the offset 0xFE00, a multiple of 512 that lies past the end of this small
             // file, so it is the range and not the alignment that is wrong.
             test::putBytes(f, 1024 + 24, "00 FE");  // the entry's 16 record-number bits
         }},
        {"tag root outside", [&](std::string& f) { put32(f, tagHeader, 0xFFFFFE00); }},
        {"tag root is its own header", [&](std::string& f) { put32(f, tagHeader, tagHeader); }},
        {"key expression outside the pool",
         [&](std::string& f) { test::putBytes(f, tagHeader + 508, "FF 01"); }},
        {"tag key length 0", [&](std::string& f) { test::putBytes(f, tagHeader + 12, "00 00"); }},
        {"interior count 0", [&](std::string& f) { test::putBytes(f, root + 2, "00 00"); }},
        {"interior count too large", [&](std::string& f) { test::putBytes(f, root + 2, "FF 00"); }},
        {"child is the root",
         [&](std::string& f) { test::putBytes(f, childField(0), test::hexBe(root)); }},
        {"two children share a leaf",
         [&](std::string& f) { test::putBytes(f, childField(1), test::hexBe(firstLeaf)); }},
        {"child outside", [&](std::string& f) { test::putBytes(f, childField(0), "7F FF FF 00"); }},
        {"cyclic right sibling", [&](std::string& f) { put32(f, secondLeaf + 8, firstLeaf); }},
        {"right sibling to itself", [&](std::string& f) { put32(f, firstLeaf + 8, firstLeaf); }},
        {"left sibling wrong", [&](std::string& f) { put32(f, secondLeaf + 4, 0xFFFFFFFF); }},
        {"leaf count too large",
         [&](std::string& f) { test::putBytes(f, firstLeaf + 2, "F0 01"); }},
        {"leaf entry width 0", [&](std::string& f) { f[firstLeaf + 23] = 0; }},
        {"leaf entry width 9", [&](std::string& f) { f[firstLeaf + 23] = 9; }},
        {"leaf bit widths too wide", [&](std::string& f) { f[firstLeaf + 20] = 40; }},
        {"duplicate and trailing counts over the key",
         [&](std::string& f) {
             // The two counts keep 8 bits together, 8 + 0 in place of 4 + 4, so the entry width
             // still adds up. The 40 bytes of 0xFF cover the first 13 three-byte entries, each of
             // which then claims 255 duplicate bytes of a 12-byte key.
             f[firstLeaf + 21] = 8;  // dup read from the trailing bits as well
             f[firstLeaf + 18] = static_cast<char>(0xFF);
             f[firstLeaf + 22] = 0;
             f[firstLeaf + 19] = 0;
             for (int i = 0; i < 40; ++i) f[firstLeaf + 24 + i] = static_cast<char>(0xFF);
         }},
        {"key bytes run into the entries",
         [&](std::string& f) {
             f[firstLeaf + 19] = 0;  // no trailing counts: every key stores all its bytes
         }},
        {"leaf level mixed with interior",
         [&](std::string& f) { test::putBytes(f, secondLeaf, "00 00"); }},
    };
    for (const auto& c : cases) {
        std::string file = good;
        c.damage(file);
        auto infos = readCdxTagInfos(file, "c03.cdx");
        auto all = readCdx(file, "c03.cdx");
        ASSERT_FALSE(all.isOk()) << c.label;
        EXPECT_EQ(all.status().code(), StatusCode::Corrupt) << c.label;
        EXPECT_NE(all.status().message().find("c03.cdx"), std::string::npos) << c.label;
        // Reading only the tag infos may succeed when the damage sits in the key pages, so success
        // is allowed here; a failure must still be Corrupt.
        if (!infos.isOk()) {
            EXPECT_EQ(infos.status().code(), StatusCode::Corrupt) << c.label;
        }
    }
}

// Each round overwrites one to four bytes of a fresh copy. Keys are not compared, because a
// changed key byte or free byte can leave a file that still reads; what must hold is that a
// failure is reported as Corrupt and nothing else. The two tags bring both numeric and text leaves
// under the changes.
TEST(CdxDamageTest, FlippedBytesGiveTagsOrCorruptNeverACrash) {
    RoundTripCase c{"", 8, 'N', 4000, 1, 0};
    std::string good =
        writeCdx({makeTag("AMT", "amt", 8, makeEntries(c, 9), '\0'),
                  makeTag("NAME", "name", 12, makeEntries({"", 12, 'B', 2000, 1, 0}, 3))});
    std::mt19937 rng(42);
    int corrupt = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string file = good;
        for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips)
            file[rng() % file.size()] = static_cast<char>(rng());
        auto read = readCdx(file, "f.cdx");
        if (!read.isOk()) {
            ASSERT_EQ(read.status().code(), StatusCode::Corrupt);
            ++corrupt;
        }
    }
    // Without this the test would also pass if no round ever reached the reader's error handling.
    EXPECT_GT(corrupt, 0);
}

// The writer does not refuse such tags, so the files need no patching. Names are stored in
// capitals, which is why NAME and name collide. Listing the tags is already enough to find the
// fault, without reading any keys.
TEST(CdxDamageTest, TagsWithoutANameOrWithAnothersAreCorrupt) {
    RoundTripCase c{"", 12, 'B', 20, 1, 0};
    const struct {
        const char* first;
        const char* second;
        const char* says;
    } cases[] = {
        {"NAME", "name", "appears twice"},
        {"NAME", "", "has no name"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.says);
        const std::string file = writeCdx({makeTag(k.first, "name", 12, makeEntries(c, 5)),
                                           makeTag(k.second, "name", 12, makeEntries(c, 5))});
        auto infos = readCdxTagInfos(file, "c03.cdx");
        ASSERT_FALSE(infos.isOk());
        EXPECT_EQ(infos.status().code(), StatusCode::Corrupt);
        EXPECT_NE(infos.status().message().find(k.says), std::string::npos)
            << infos.status().message();
    }
}

}  // namespace
}  // namespace go::xbase
