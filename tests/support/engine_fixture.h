/*
 * Gives each test a freshly created table, filled row by row through the engine itself. SetUp
 * stops at the first step that fails, so a test body starts only with the complete set of rows.
 */
#pragma once
// An engine on a temporary data directory with the member-like table "c03" filled.

#include <gtest/gtest.h>

#include "platform/xbase/engine.h"
#include "platform/xbase/workspace.h"
#include "tests/support/member_table.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::testing_support {

inline Status fillMembers(xbase::Handle& h, const std::vector<MemberRow>& rows) {
    for (const auto& r : rows) {
        // The new row is filled field by field and then stored by write(). The first failure ends
        // the filling, and the rows written before it stay.
        GO_TRY(h.appendBlank());
        GO_TRY(h.putText("indx", r.indx));
        GO_TRY(h.putText("name", r.name));
        GO_TRY(h.putNumber("fee", r.fee));
        GO_TRY(h.putLogical("paid", r.paid));
        GO_TRY(h.putDate("born", r.born));
        GO_TRY(h.putText("note", r.note));
        GO_TRY(h.write());
    }
    return Status::ok();
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(engine.create(dir.path(), "c03", memberSpec()).isOk());
        xbase::Workspace ws(engine);
        auto h = ws.use(dir.path(), "c03");
        ASSERT_TRUE(h.isOk()) << h.status().message();
        ASSERT_TRUE((*h)->setBuffering(xbase::Buffering::Row).isOk());
        Status s = fillMembers(**h, memberRows());
        ASSERT_TRUE(s.isOk()) << s.message();
    }

    // The INDX values of the visible rows in the handle's current order.
    static std::string walk(xbase::Handle& h) {
        std::string out;
        Status moved = h.goTop();
        // A failed move ends the loop just as the end of the table does; the check below tells the
        // two apart.
        for (; moved.isOk() && !h.eof(); moved = h.skip()) {
            if (!out.empty()) out += ",";
            out += *h.text("indx");
        }
        GO_EXPECT_OK(moved);
        return out;
    }

    // Declared before the engine and so destroyed after it: the folder outlives the engine that
    // works in it.
    TempDir dir;
    xbase::Engine engine{FileSystem::real(), xbase::EngineOptions{false}};
};

}  // namespace go::testing_support
