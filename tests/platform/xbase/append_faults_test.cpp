// Appending by field name when it cannot be done whole: a value too wide for its target, a source
// memo that cannot be read, a target opened read only. Nothing is written then. And NULLs, which
// stay NULL where the target can hold them and blank where it cannot.

#include <gtest/gtest.h>

#include "disk_fault_test.h"
#include "platform/xbase/append_from.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;
using AppendFaults = DiskFaultTest;

TableSpec withFee(uint16_t feeWidth) {
    TableSpec spec;
    spec.fields = {{"INDX", 'C', 4, 0, 0}, {"FEE", 'N', feeWidth, 0, 0}, {"NOTE", 'M', 4, 0, 0}};
    return spec;
}

TEST_F(AppendFaults, AnAppendThatCannotBeDoneWholeWritesNothing) {
    GO_ASSERT_OK(faulty.create(dir.path(), "narrow", withFee(3)));
    GO_ASSERT_OK(faulty.create(dir.path(), "wide", withFee(7)));
    const auto before = snapshot(dir.path());
    auto source = faulty.open(dir.path(), "c03", Use::ReadOnly);
    GO_ASSERT_OK(source);
    auto narrow = faulty.open(dir.path(), "narrow");
    GO_ASSERT_OK(narrow);
    auto wide = faulty.open(dir.path(), "wide");
    GO_ASSERT_OK(wide);
    {
        // The first member's fee of 1200 does not fit three digits.
        auto appended = appendFrom(**narrow, **source);
        ASSERT_FALSE(appended.isOk());
        EXPECT_EQ(appended.status().code(), StatusCode::Invalid);
        EXPECT_EQ(appended.status().message(),
                  "narrow.dbf: field FEE: the number 1200 does not fit 3 bytes");
        Cursor fees("fees", {{"fee", 'N', 5, 0, false}});
        GO_ASSERT_OK(fees.appendRow({expr::numberValue(12)}));
        GO_ASSERT_OK(fees.appendRow({expr::numberValue(12345)}));
        auto fromCursor = appendFrom(**narrow, fees);
        EXPECT_EQ(fromCursor.status().code(), StatusCode::Invalid);
        EXPECT_TRUE(mentions(fromCursor.status(), "the number 12345 does not fit 3 bytes"))
            << fromCursor.status().message();
    }
    {
        // The source's memos cannot be read; the target's memo file can.
        fs.arm("/c03.fpt", Fault::FailRead);
        auto appended = appendFrom(**wide, **source);
        fs.disarm();
        ASSERT_FALSE(appended.isOk());
        EXPECT_EQ(appended.status().code(), StatusCode::IoError);
        EXPECT_TRUE(mentions(appended.status(), "c03.fpt")) << appended.status().message();
    }
    EXPECT_EQ((*narrow)->recordCount(), 0u);
    EXPECT_EQ((*wide)->recordCount(), 0u);
    EXPECT_EQ(changedFiles(dir.path(), before), std::vector<std::string>{});
    // Into a table opened read only nothing goes either; from an empty source nothing is asked.
    auto target = faulty.open(dir.path(), "c03", Use::ReadOnly);
    GO_ASSERT_OK(target);
    const Status refused = appendFrom(**target, **source).status();
    EXPECT_EQ(refused.code(), StatusCode::Locked);
    EXPECT_EQ(refused.message(), "c03.dbf: opened read only");
    Cursor none("none", {{"fee", 'N', 5, 0, false}});
    EXPECT_EQ(*appendFrom(**wide, none), 0u);
    GO_ASSERT_OK(none.appendRow({expr::numberValue(5)}));
    EXPECT_EQ(appendFrom(**target, none).status().code(), StatusCode::Locked);
    EXPECT_EQ(changedFiles(dir.path(), before), std::vector<std::string>{});
}

TEST_F(AppendFaults, NullsStayNullWhereTheTargetHoldsThemAndBlankWhereItCannot) {
    TableSpec nullable;
    nullable.fields = {
        {"INDX", 'C', 4, 0, 0}, {"NICK", 'C', 6, 0, 0x02}, {"BORN", 'D', 8, 0, 0x02}};
    TableSpec plain;
    plain.fields = {{"INDX", 'C', 4, 0, 0}, {"NICK", 'C', 6, 0, 0}, {"BORN", 'D', 8, 0, 0}};
    GO_ASSERT_OK(engine.create(dir.path(), "src", nullable));
    GO_ASSERT_OK(engine.create(dir.path(), "keeps", nullable));
    GO_ASSERT_OK(engine.create(dir.path(), "blanks", plain));
    Workspace ws(engine);
    Handle& src = **ws.use(dir.path(), "src");
    GO_ASSERT_OK(src.appendBlank());
    GO_ASSERT_OK(src.putText("indx", "0001"));
    GO_ASSERT_OK(src.putNull("nick"));
    GO_ASSERT_OK(src.putNull("born"));
    Cursor cursor(
        "c", {{"indx", 'C', 4, 0, false}, {"nick", 'C', 6, 0, true}, {"born", 'D', 0, 0, true}});
    GO_ASSERT_OK(cursor.appendRow({expr::textValue("0002"), Cell(), Cell()}));
    for (const char* name : {"keeps", "blanks"}) {
        SCOPED_TRACE(name);
        Handle& h = **ws.use(dir.path(), name);
        EXPECT_EQ(*appendFrom(h.table(), src.table()), 1u);
        EXPECT_EQ(*appendFrom(h.table(), cursor), 1u);
        const bool keeps = std::string(name) == "keeps";
        GO_ASSERT_OK(h.goTop());
        for (const char* indx : {"0001", "0002"}) {
            SCOPED_TRACE(indx);
            ASSERT_FALSE(h.eof());
            EXPECT_EQ(*h.text("indx"), indx);
            EXPECT_EQ(h.isNull("nick"), keeps);
            EXPECT_EQ(h.isNull("born"), keeps);
            EXPECT_EQ(*h.text("nick"), "      ");
            EXPECT_EQ(*h.date("born"), "        ");
            GO_ASSERT_OK(h.skip());
        }
        EXPECT_TRUE(h.eof());
    }
}

}  // namespace
}  // namespace go::xbase::test
