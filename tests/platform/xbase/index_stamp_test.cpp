// An open takes the orders from the index only while its stamp names the table as it is: after
// a commit of ours, not after another program changed the rows or a commit was cut short. Each
// case is checked by its seeks, which must agree with the rows whichever way the orders came.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/xbase/append_mark.h"
#include "platform/xbase/cdx_journal.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/files.h"

namespace go::xbase::test {
namespace {

using testing_support::EngineTest;
using testing_support::readFile;
using testing_support::writeFile;

size_t u16(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) |
           (static_cast<size_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}
size_t headerOf(const std::string& b) {
    return u16(b, 8);
}

class IndexStamp : public EngineTest {
protected:
    std::string dbf() const { return dir.file("c03.dbf"); }
    // Opens for writing, checks where the orders came from, and seeks every row's member number
    // in tag INDX.
    void expectOpen(bool fromIndex) {
        Workspace ws(engine);
        auto h = ws.use(dir.path(), "c03");
        GO_ASSERT_OK(h);
        EXPECT_EQ((*h)->table().ordersFromIndex(), fromIndex);
        GO_ASSERT_OK((*h)->setOrder("indx"));
        for (uint32_t r = 1; r <= (*h)->table().recordCount(); ++r) {
            const std::string indx(
                (*h)->table().view(r).raw((*h)->table().schema().fieldIndex("indx")));
            auto found = (*h)->seek(indx);
            GO_ASSERT_OK(found);
            EXPECT_TRUE(*found) << indx;
            EXPECT_EQ((*h)->recno(), r) << indx;
        }
    }
    void commitAKeyChange() {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        GO_ASSERT_OK(h.gotoRecno(2));
        GO_ASSERT_OK(h.putText("indx", "7777"));
        GO_ASSERT_OK(h.write());
    }
};

TEST_F(IndexStamp, TheOrdersComeFromTheIndexOnlyWhileItsStampNamesTheTable) {
    commitAKeyChange();
    expectOpen(true);
    // Opens change nothing, so the next one trusts the index too.
    expectOpen(true);

    const struct {
        const char* what;
        std::function<void(std::string&)> change;
    } cases[] = {
        // Another program writes a key in place: same length and count, a later time.
        {"a key changed in place by another program",
         [](std::string& b) { b.replace(headerOf(b) + 1, 4, "6666"); }},
        // Another program appends a row of its own and raises the count.
        {"a row appended by another program",
         [](std::string& b) {
             const uint32_t count = static_cast<uint8_t>(b[4]);
             const size_t header = headerOf(b), record = u16(b, 10);
             std::string row = b.substr(header, record);
             row.replace(1, 4, "8888");
             b.insert(header + count * record, row);
             b[4] = static_cast<char>(count + 1);
         }},
        // A commit of ours cut short after its rows: its mark is still in the header.
        {"an append mark left by a commit cut short",
         [](std::string& b) {
             const uint32_t count = static_cast<uint8_t>(b[4]);
             b.replace(kAppendMarkOffset, kAppendMarkSize, appendMarkBytes(true, count, count));
         }},
        // Rows of a commit whose number was raised but whose index was not written.
        {"a commit number the stamp does not name", [](std::string& b) { b[12] ^= 0x40; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        commitAKeyChange();
        expectOpen(true);
        std::string bytes = readFile(dbf());
        c.change(bytes);
        ASSERT_TRUE(writeFile(dbf(), bytes));
        expectOpen(false);
        // The next commit stamps the index again.
        {
            Workspace ws(engine);
            Handle& h = **ws.use(dir.path(), "c03");
            GO_ASSERT_OK(h.gotoRecno(1));
            GO_ASSERT_OK(h.putNumber("fee", 1));
            GO_ASSERT_OK(h.write());
        }
        expectOpen(true);
    }
}

TEST_F(IndexStamp, AJournalOfAnIndexWriteMakesTheOrdersComeFromTheRows) {
    commitAKeyChange();
    const std::string cdx = dir.file("c03.cdx");
    // A whole journal that puts back nothing but the file's own length.
    ASSERT_TRUE(writeFile(cdxJournalPath(cdx), cdxJournalBytes(readFile(cdx), {})));
    expectOpen(false);
    EXPECT_FALSE(std::filesystem::exists(cdxJournalPath(cdx)));
}

}  // namespace
}  // namespace go::xbase::test
