/*
 * Tests the choice of a new association's two-digit code and the creation of its six tables from
 * templates, on real files in a temporary directory. The fixture lays down the templates and an
 * empty catalogue; a test may then fill the catalogue, ask for the next code and create the tables
 * under it. In the cases where creation is refused, the tests also look for tables left behind,
 * since a half-made set must not remain.
 */
#include "data/association_tables.h"

#include <gtest/gtest.h>

#include "data/row_builder.h"
#include "data/table_files.h"
#include "data/table_layouts.h"
#include "platform/xbase/table.h"
#include "tests/support/files.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::data {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// One catalogue row as a test states it: kind is stored in item_no and code in dbfname.
struct CatalogueRow {
    const char* kind;
    const char* code;
    bool deleted;
};

class AssociationTablesTest : public ::testing::Test {
protected:
    xbase::Engine engine;
    std::unique_ptr<TempDir> m_dir;

    void SetUp() override { fresh(); }

    // A new data directory with every template and an empty catalogue.
    void fresh() {
        m_dir = std::make_unique<TempDir>();
        ASSERT_FALSE(dir().empty());
        for (const TableLayout& t : templateLayouts()) {
            ASSERT_TRUE(createTable(engine, dir(), t).isOk()) << t.name;
        }
        // The live catalogue citem1 is a table apart from its template citem1_base, so it needs
        // its own call.
        ASSERT_TRUE(createTable(engine, dir(), *findLayout("citem1")).isOk());
    }
    const std::string& dir() const { return m_dir->path(); }
    std::string file(const std::string& name) const { return m_dir->file(name); }

    // Appends the rows first and then marks the chosen ones as deleted in the opened table. Record
    // numbers are worked out from positions in the list, so this has to be called on an empty
    // catalogue, once per directory.
    void catalogue(const std::vector<CatalogueRow>& rows) {
        RowBuilder b(*findLayout("citem1"));
        std::vector<Row> out;
        for (const CatalogueRow& r : rows) {
            out.push_back(b.start().big5("item_no", r.kind).big5("dbfname", r.code).take());
        }
        ASSERT_TRUE(appendRows(engine, dir(), *findLayout("citem1"), out).isOk());
        auto table = engine.open(dir(), "citem1", xbase::Use::Exclusive);
        ASSERT_TRUE(table.isOk()) << table.status().message();
        std::vector<xbase::RowWrite> marks;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].deleted) continue;
            // Records count from 1, so the row at index 2 is record 3.
            const auto recno = static_cast<uint32_t>(i + 1);
            std::string bytes((*table)->record(recno));
            // The first byte of a record is its deletion flag. The rest is written back as it was
            // read, so a deleted row still carries its code.
            bytes[0] = xbase::kDeletedMark;
            marks.push_back({recno, bytes, {}});
        }
        if (!marks.empty()) {
            ASSERT_TRUE((*table)->commit(std::move(marks)).isOk());
        }
    }

    // A failed open is reported here and gives null, so callers assert on the pointer before they
    // use it.
    std::shared_ptr<xbase::Table> open(const std::string& name) {
        auto t = engine.open(dir(), name, xbase::Use::ReadOnly);
        EXPECT_TRUE(t.isOk()) << name << ": " << t.status().message();
        return t.isOk() ? std::move(*t) : nullptr;
    }
};

TEST_F(AssociationTablesTest, NextCodeIsTakenOverAllKindsAndWrittenUndeletedRows) {
    const struct {
        std::vector<CatalogueRow> rows;
        const char* next;
    } cases[] = {
        {{{"01", "01", false}, {"02", "02", false}, {"01", "03", false}}, "04"},
        {{{"01", "03", false}, {"03", "07", false}}, "08"},  // the highest of another kind counts
        {{{"01", "01", false}, {"01", "02", false}, {"02", "05", true}}, "03"},  // deleted: no
        {{}, "01"},
    };
    for (const auto& c : cases) {
        // Rows of the case before would raise the highest code and shift the record numbers that
        // catalogue relies on.
        fresh();
        catalogue(c.rows);
        const Result<std::string> next = nextAssociationCodeIn(engine, dir());
        ASSERT_TRUE(next.isOk()) << next.status().message();
        EXPECT_EQ(*next, c.next);
    }
}

TEST_F(AssociationTablesTest, MakesSixEmptyTablesWithTheTemplatesTags) {
    catalogue({{"01", "01", false}, {"01", "02", false}, {"02", "03", false}});
    const Result<std::string> code = nextAssociationCodeIn(engine, dir());
    ASSERT_TRUE(code.isOk());
    ASSERT_EQ(*code, "04");
    ASSERT_TRUE(createAssociationTables(engine, dir(), *code, "02").isOk());

    // Prefix and code together make the table name, as c and 04 make c04. Each new table is
    // compared with its template by tags, key expressions and fields, while its record count must
    // be zero.
    for (const AssociationTable& t : associationTables("02")) {
        const auto made = open(t.prefix + "04");
        const auto base = open(t.templateName);
        ASSERT_TRUE(made && base);
        EXPECT_EQ(made->recordCount(), 0u) << t.prefix;
        // The counts have to agree before the loop, which reads both lists by the same index.
        ASSERT_EQ(made->orders().size(), base->orders().size()) << t.prefix;
        for (size_t i = 0; i < made->orders().size(); ++i) {
            EXPECT_EQ(made->orders()[i].name(), base->orders()[i].name());
            EXPECT_EQ(made->orders()[i].info().keyExpr, base->orders()[i].info().keyExpr);
        }
        ASSERT_EQ(made->schema().fieldCount(), base->schema().fieldCount());
        for (int f = 0; f < made->schema().fieldCount(); ++f) {
            EXPECT_EQ(made->schema().field(f).name, base->schema().field(f).name);
            EXPECT_EQ(made->schema().field(f).length, base->schema().field(f).length);
        }
    }
    // Kind 02 takes its member table from c02_base: the member table has the tag indx.
    const auto member = open("c04");
    ASSERT_TRUE(member);
    ASSERT_EQ(member->orders().size(), 1u);
    // The layout spells this tag indx, but the opened table gives the name in upper case.
    EXPECT_EQ(member->orders()[0].name(), "INDX");
    const auto outlay = open("o04");
    ASSERT_TRUE(outlay);
    EXPECT_EQ(outlay->orders().size(), 2u);
}

TEST_F(AssociationTablesTest, AnExistingFileBlocksTheCreationAndStaysUntouched) {
    // Left behind by a deleted association, in another case of letters.
    ASSERT_TRUE(writeFile(file("I04.CDX"), "old index bytes"));
    // Only an index file is in the way, with no table beside it and its name in capitals. Creation
    // must still find it, or it could overwrite the file on a system that ignores case.
    const Status s = createAssociationTables(engine, dir(), "04", "01");
    ASSERT_EQ(s.code(), StatusCode::Exists);
    EXPECT_NE(s.message().find("I04.CDX"), std::string::npos) << s.message();
    EXPECT_EQ(readFile(file("I04.CDX")), "old index bytes");
    // In the order of associationTables, c04 and f04 come before i04, so this also shows that no
    // earlier table of the set stays behind.
    for (const char* name : {"c04", "f04", "o04", "di04", "do04"}) {
        EXPECT_TRUE(existingTableFiles(engine, dir(), name).empty()) << name;
    }
    // The search is made with the small-letter name and returns the file's real spelling.
    EXPECT_EQ(existingTableFiles(engine, dir(), "i04"), std::vector<std::string>{file("I04.CDX")});
}

TEST_F(AssociationTablesTest, AMissingTemplateMakesNothing) {
    // The template removed belongs to do05, the last of the six tables. Creating them one by one
    // without looking ahead would leave the five others behind.
    GO_ASSERT_OK(engine.fileSystem().remove(file("docu_out_base.dbf")));
    GO_ASSERT_OK(engine.fileSystem().remove(file("docu_out_base.cdx")));
    const Status s = createAssociationTables(engine, dir(), "05", "01");
    EXPECT_EQ(s.code(), StatusCode::NotFound);
    EXPECT_NE(s.message().find("docu_out_base"), std::string::npos);
    for (const char* name : {"c05", "f05", "i05", "o05", "di05", "do05"}) {
        EXPECT_TRUE(existingTableFiles(engine, dir(), name).empty()) << name;
    }
}

TEST_F(AssociationTablesTest, RefusesCodesThatAreNotTwoDigits) {
    EXPECT_EQ(createAssociationTables(engine, dir(), "4", "01").code(), StatusCode::Invalid);
    EXPECT_EQ(createAssociationTables(engine, dir(), "04", "1").code(), StatusCode::Invalid);
    // 05 is well formed as a kind, but there is no member template c05_base, hence NotFound and
    // not Invalid.
    EXPECT_EQ(createAssociationTables(engine, dir(), "04", "05").code(), StatusCode::NotFound);
}

}  // namespace
}  // namespace go::data
