/*
 * Lets a test drive the income controller without widgets or files. Input goes through type(),
 * which enters, edits and leaves a field so that the leave checks run; results are read from the
 * table and the recorded messages. An answer to a question must be queued in dialogs before the
 * step that asks it.
 */
#pragma once
// An income screen over an in-memory income table and store, with scripted dialogs and a fixed
// clock, and the few steps the tests repeat.

#include <memory>
#include <string>
#include <vector>

#include "income/income_screen.h"
#include "memory_income_store.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"
#include "tests/support/memory_table.h"

namespace go::income::testing {

using testing_support::big5;
using testing_support::MemoryTable;

inline MemoryTable::Row receipt(const char* date, const char* ino, const char* company,
                                MemoryTable::Row amounts = {}) {
    MemoryTable::Row r = {{"date", date}, {"ino", ino}, {"indx", ""}, {"company", big5(company)}};
    // A given amount replaces a default of the same name and otherwise adds a field.
    for (auto& [k, v] : amounts) r[k] = v;
    return r;
}

struct Screen {
    explicit Screen(std::vector<MemoryTable::Row> rows = {}, std::string kind = "01",
                    data::CalendarDate today = {2025, 6, 30})
        : table(std::move(rows)), store(table), clock(today) {
        store.members = {{"0012", big5("王小明"), big5("台北市"), "100/01/05"},
                         {"0015", big5("林退會"), big5("台中市"), "101/02/01", true},
                         {"0120", big5("陳大文"), big5("高雄市"), "105/03/01"},
                         {"0123", big5("王大同"), big5("台南市"), "110/07/01"}};
        open(std::move(kind));
    }
    void open(std::string kind) {
        IncomeScreenSetup setup;
        setup.kind = std::move(kind);
        // The four amounts belong to the hot keys F2 to F5, in this order.
        setup.money[0] = 1000;
        setup.money[1] = 2000;
        setup.money[2] = 3600;
        setup.money[3] = 500;
        // A reopening replaces the controller alone; rows and messages stay.
        screen = std::make_unique<IncomeScreen>(table, store, dialogs, clock, setup);
        screen->open();
    }
    // Types into a field as the view hands it over, then leaves it.
    bool type(const std::string& field, const std::string& shown) {
        screen->focusEntered(field);
        screen->edit(field, shown);
        return screen->leave(field);
    }
    std::string value(const std::string& field) const { return screen->table().get(field); }
    // A receipt typed in whole and saved.
    forms::SaveOutcome enter(const char* date, const char* ino, const char* company,
                             const char* in1 = "100") {
        screen->append();
        // The date precedes the number, whose duplicate check depends on the year.
        type("date", date);
        type("ino", ino);
        type("company", big5(company));
        type("in1", in1);
        return screen->save();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : dialogs.messages()) out.push_back(m.text);
        return out;
    }

    // The screen is declared last, so it is destroyed before the objects it was built on.
    MemoryTable table;
    MemoryIncomeStore store;
    ui::ScriptedDialogs dialogs;
    data::FixedClock clock;
    std::unique_ptr<IncomeScreen> screen;
};

}  // namespace go::income::testing
