// Files written by writeCdx, read back by the Perl XBase module through xbase-dump.pl: every key
// in order with its record number, for multi-level character, numeric and date tags.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "cdx_test_util.h"
#include "platform/xbase/cdx_file.h"
#include "platform/xbase/engine.h"
#include "platform/xbase/key_expr.h"
#include "platform/xbase/workspace.h"
#include "test_row.h"
#include "tests/support/files.h"
#include "tests/support/hex.h"
#include "tests/support/independent_reader.h"
#include "tests/support/temp_dir.h"

namespace go::xbase {
namespace {

using testing_support::hexDigits;
using testing_support::writeFile;

// A plain 0x03 table with a structural index, written byte by byte: header, descriptors, 0x0D,
// records, 0x1A.
std::string makeDbf(const FieldList& fields, const std::vector<std::string>& records) {
    size_t recordLength = 1;
    for (const FieldDef& f : fields.fields()) recordLength += f.length;
    const size_t headerLength = 32 + 32 * fields.fields().size() + 1;
    std::string out(headerLength, '\0');
    out[0] = 0x03;
    out[1] = 126;  // 2026-01-02
    out[2] = 1;
    out[3] = 2;
    test::put32(out, 4, static_cast<uint32_t>(records.size()));
    out[8] = static_cast<char>(headerLength & 0xFF);
    out[9] = static_cast<char>(headerLength >> 8);
    out[10] = static_cast<char>(recordLength & 0xFF);
    out[11] = static_cast<char>(recordLength >> 8);
    out[28] = 0x01;
    out[29] = 0x78;
    size_t at = 32, offset = 1;
    for (const FieldDef& f : fields.fields()) {
        out.replace(at, f.name.size(), f.name);
        out[at + 11] = f.type;
        test::put32(out, at + 12, static_cast<uint32_t>(offset));
        out[at + 16] = static_cast<char>(f.length);
        out[at + 17] = static_cast<char>(f.decimals);
        at += 32;
        offset += f.length;
    }
    out[at] = 0x0D;
    for (const std::string& r : records) out += r;
    out += '\x1A';
    return out;
}

struct DumpedKey {
    uint32_t recno;
    std::string keyHex;
};

// The keys of one tag as the reader lists them; a reader that fails ends the test.
void dumpTag(const std::string& cdx, const std::string& tag, const std::string& dbf,
             std::vector<DumpedKey>* keys) {
    using testing_support::quoted;
    const auto r = testing_support::perlXbaseDump("--encoding=raw --cdx " + quoted(cdx) +
                                                  " --tag " + tag + " " + quoted(dbf));
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 400);
    for (const auto& j : testing_support::jsonLines(r.output)) {
        ASSERT_FALSE(j.is_discarded()) << r.output.substr(0, 400);
        if (j["kind"] == "key") keys->push_back({j["recno"], j["key_hex"]});
    }
}

std::string tagUpper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(CdxPerlReaderTest, PerlXBaseReadsEveryKeyInOrder) {
    const FieldList fields({{"NAME", 'C', 12}, {"AMT", 'N', 10, 2}, {"BIRTH", 'D', 8}});
    std::mt19937 rng(11);
    const char* kAscii = "ABCabc 012";
    std::vector<std::string> records;
    std::vector<test::TestRow> rows;
    for (int r = 0; r < 4000; ++r) {
        std::string name;
        size_t length = rng() % 13;
        while (name.size() < length) {
            if (name.size() + 2 <= length && rng() % 2) {  // a Big5 character
                name += static_cast<char>(0xA4 + rng() % 3);
                name += static_cast<char>(rng() % 2 ? 0x40 + rng() % 0x3F : 0xA1 + rng() % 0x5E);
            } else {
                name += kAscii[rng() % 10];
            }
        }
        char amt[16], birth[16];
        std::snprintf(amt, sizeof amt, "%10.2f", (static_cast<int>(rng() % 40001) - 20000) / 4.0);
        std::snprintf(birth, sizeof birth, "%04u%02u%02u", static_cast<unsigned>(1950 + rng() % 70),
                      static_cast<unsigned>(1 + rng() % 12), static_cast<unsigned>(1 + rng() % 28));
        test::TestRow row(fields);
        row.set("NAME", name).set("AMT", amt).set("BIRTH", r % 17 == 0 ? "" : birth);
        records.push_back(" " + std::string(row.raw(0)) + std::string(row.raw(1)) +
                          std::string(row.raw(2)));
        rows.push_back(row);
    }

    std::vector<CdxTag> tags;
    for (const char* expr : {"name", "amt", "birth"}) {
        auto compiled = KeyExpr::compile(expr, fields);
        ASSERT_TRUE(compiled.isOk());
        CdxTag tag;
        tag.info.name = expr;
        tag.info.keyExpr = expr;
        tag.info.keyLength = compiled->keyLength();
        tag.info.fill = compiled->keyType() == KeyType::Character ? ' ' : '\0';
        for (size_t i = 0; i < rows.size(); ++i)
            tag.entries.push_back({compiled->key(rows[i]), static_cast<uint32_t>(i + 1)});
        std::sort(tag.entries.begin(), tag.entries.end(), [](const CdxEntry& a, const CdxEntry& b) {
            return a.key != b.key ? a.key < b.key : a.recno < b.recno;
        });
        tags.push_back(std::move(tag));
    }
    std::string file = writeCdx(tags);

    testing_support::TempDir dir;
    writeFile(dir.file("members.dbf"), makeDbf(fields, records));
    writeFile(dir.file("members.cdx"), file);
    for (const CdxTag& tag : tags) {
        SCOPED_TRACE(tag.info.name);
        std::vector<DumpedKey> dumped;
        ASSERT_NO_FATAL_FAILURE(dumpTag(dir.file("members.cdx"), tagUpper(tag.info.name),
                                        dir.file("members.dbf"), &dumped));
        ASSERT_EQ(dumped.size(), tag.entries.size());
        for (size_t i = 0; i < dumped.size(); ++i) {
            ASSERT_EQ(dumped[i].recno, tag.entries[i].recno) << "key " << i;
            ASSERT_EQ(dumped[i].keyHex, hexDigits(tag.entries[i].key)) << "key " << i;
        }
    }
    // The first tag in the directory (AMT) has interior levels.
    EXPECT_EQ(test::get16(file, test::get32(file, 1536)) & 2, 0);
}

// The index as commits leave it, page by page (leaves split, emptied and taken again, roots
// moved), read by the Perl reader while the table is still open and again after it is closed:
// every key in order, as the rows give them.
TEST(CdxPerlReaderTest, PerlXBaseReadsAnIndexChangedPageByPage) {
    testing_support::TempDir dir;
    Engine engine(FileSystem::real(), EngineOptions{false});
    TableSpec spec;
    spec.fields = {{"NAME", 'C', 12, 0, 0}, {"AMT", 'N', 8, 0, 0}};
    spec.tags = {{"NAME", "name", "", false, false}, {"AMT", "amt", "", false, false}};
    ASSERT_TRUE(engine.create(dir.path(), "pages", spec).isOk());
    std::mt19937 rng(5);
    auto name = [&] { return "N" + std::to_string(rng() % 900); };
    // Expected keys: tag -> (key, recno), from the rows as they end.
    auto expected = [&](Table& t, const char* tag) {
        std::vector<std::pair<std::string, uint32_t>> keys;
        const TableOrder& order = t.orders()[static_cast<size_t>(t.orderIndex(tag))];
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            keys.emplace_back(*order.keyOf(t.view(r)), r);
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    auto checkWithReader = [&](Table& t) {
        for (const char* tag : {"NAME", "AMT"}) {
            SCOPED_TRACE(tag);
            std::vector<DumpedKey> dumped;
            ASSERT_NO_FATAL_FAILURE(
                dumpTag(dir.file("pages.cdx"), tag, dir.file("pages.dbf"), &dumped));
            const auto want = expected(t, tag);
            ASSERT_EQ(dumped.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                ASSERT_EQ(dumped[i].recno, want[i].second) << "key " << i;
                ASSERT_EQ(dumped[i].keyHex, hexDigits(want[i].first)) << "key " << i;
            }
        }
    };
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "pages");
        ASSERT_TRUE(h.setBuffering(Buffering::Table).isOk());
        for (int batch = 0; batch < 60; ++batch) {
            for (int k = 0; k < 40; ++k) {
                ASSERT_TRUE(h.appendBlank().isOk());
                ASSERT_TRUE(h.putText("name", name()).isOk());
                ASSERT_TRUE(h.putNumber("amt", static_cast<double>(rng() % 5000)).isOk());
            }
            // Keys change in place, half of them to the far end: leaves elsewhere thin out and the
            // last ones split.
            // (Rows of earlier batches: the new ones are not in the table until written.)
            for (int k = 0; k < 25 && h.table().recordCount() > 0; ++k) {
                const uint32_t r = 1 + rng() % h.table().recordCount();
                ASSERT_TRUE(h.gotoRecno(r).isOk());
                ASSERT_TRUE(
                    h.putText("name", k % 2 ? name() : "ZZ" + std::to_string(rng() % 50)).isOk());
                ASSERT_TRUE(h.putNumber("amt", static_cast<double>(rng() % 7)).isOk());
            }
            ASSERT_TRUE(h.writeAll().isOk());
        }
        ASSERT_NO_FATAL_FAILURE(checkWithReader(h.table()));
    }
    // Closed, the index is stamped: the next open takes its orders, and they read the same.
    auto t = engine.open(dir.path(), "pages", Use::ReadOnly);
    ASSERT_TRUE(t.isOk()) << t.status().message();
    EXPECT_TRUE((*t)->ordersFromIndex());
    ASSERT_NO_FATAL_FAILURE(checkWithReader(**t));
}

}  // namespace
}  // namespace go::xbase
