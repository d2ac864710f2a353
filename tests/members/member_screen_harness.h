#pragma once
// The member screen's controller over an in-memory member table and store, with scripted dialogs
// and a fixed clock, for the controller tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "member_test_rows.h"
#include "members/member_screen.h"
#include "memory_member_store.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"

namespace go::members::testing {

struct Screen {
    explicit Screen(std::vector<testing_support::MemoryTable::Row> rows,
                    data::CalendarDate today = {2025, 6, 30},
                    const char* association = "中華民國藥師公會")
        : table(std::move(rows)), store(table), clock(today) {
        MemberScreenSetup setup;
        setup.associationName = big5(association);
        setup.categories = {text::padRight(big5("開業"), 20), text::padRight(big5("醫院"), 20)};
        setup.phrases = {big5("中華民國藥師公會全國聯合會"), big5("台北市  ")};
        screen = std::make_unique<MemberScreen>(table, store, dialogs, clock, setup);
        screen->open();
    }
    // Types into a field as the view hands it over, then leaves it.
    bool type(const std::string& field, const std::string& shown) {
        screen->edit(field, shown);
        return screen->leave(field);
    }
    std::string value(const std::string& field) const { return screen->table().get(field); }
    void goTo(const char* indx) {
        screen->first();
        while (value("indx") != indx && !table.isEof()) {
            const uint32_t before = table.recno();
            screen->next();
            if (table.recno() == before) break;
        }
        ASSERT_EQ(value("indx"), indx);
    }

    testing_support::MemoryTable table;
    MemoryMemberStore store;
    ui::ScriptedDialogs dialogs;
    data::FixedClock clock;
    std::unique_ptr<MemberScreen> screen;
};

inline std::vector<testing_support::MemoryTable::Row> threeMembers() {
    return {member("0012", "王小明"), member("0015", "林退會", true), member("0120", "陳大文")};
}

}  // namespace go::members::testing
