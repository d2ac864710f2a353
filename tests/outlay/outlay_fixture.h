/*
 * Gives outlay tests a real data directory, an engine on it, a fixed clock, scripted dialogs and
 * the opened entry screen. The helpers hotKeys, subjects and payments write straight to the tables
 * through short-lived workspaces, converting UTF-8 literals to Big5 on the way. Then open() builds
 * the screen on those tables, and shownText and pickEntries turn what it shows back into UTF-8. A
 * test must call open() before screen().
 */
#pragma once
// A data directory made by the setup (association 03 first in the catalogue) with hot-key texts,
// subjects and outlay rows written by the test, and the outlay entry screen opened on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "outlay/outlay_screen_parts.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/data_directory.h"
#include "tests/support/status_assert.h"

namespace go::outlay::testing {

// One row for payments(). The date is stored as given, so a two-digit year needs its leading
// blank, as in " 99/06/01".
struct Payment {
    const char* date;  // 9-byte ROC date text
    const char* subject;
    const char* detail;
    long out;
};

inline std::string big5(const char* utf8) {
    return text::encodeFromUtf8(utf8);
}

class OutlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.message(); }

    // Puts the six texts into the first catalogue row (detail2 to detail7).
    void hotKeys(const std::vector<const char*>& texts) {
        xbase::Workspace w(engine);
        Result<xbase::Handle*> h = w.use(data.path(), "citem1");
        GO_ASSERT_OK(h.status());
        GO_ASSERT_OK((*h)->goTop());
        // Index 0 goes to detail2 and index 5 to detail7, so the field number matches the function
        // key that recalls the text.
        for (size_t i = 0; i < texts.size(); ++i)
            GO_ASSERT_OK((*h)->putText("detail" + std::to_string(i + 2), big5(texts[i])));
    }
    void subjects(const char* year, const std::vector<const char*>& names) {
        xbase::Workspace w(engine);
        Result<xbase::Handle*> h = w.use(data.path(), "subject");
        GO_ASSERT_OK(h.status());
        // Numbering restarts with each call, so subjects of different years written by separate
        // calls each begin at sort_no 1.
        int n = 0;
        for (const char* name : names) {
            GO_ASSERT_OK((*h)->appendBlank());
            GO_ASSERT_OK((*h)->putText("subject", big5(name)));
            GO_ASSERT_OK((*h)->putText("year", year));
            GO_ASSERT_OK((*h)->putNumber("sort_no", ++n));
        }
    }
    void payments(const std::vector<Payment>& rows) {
        xbase::Workspace w(engine);
        Result<xbase::Handle*> h = w.use(data.path(), "o03");
        GO_ASSERT_OK(h.status());
        for (const Payment& p : rows) {
            // Rows are appended in the order given; tests rely on that for stepping and for record
            // numbers.
            GO_ASSERT_OK((*h)->appendBlank());
            GO_ASSERT_OK((*h)->putText("date", p.date));
            GO_ASSERT_OK((*h)->putText("subject", big5(p.subject)));
            GO_ASSERT_OK((*h)->putText("detail", big5(p.detail)));
            GO_ASSERT_OK((*h)->putNumber("out", static_cast<double>(p.out)));
        }
    }
    // Replaces parts, so calling it again gives a new screen with the clock and tables as they are
    // then.
    void open() {
        Result<std::shared_ptr<OutlayScreenParts>> p =
            openOutlayScreen(engine, data.path(), run, dialogs, clock);
        GO_ASSERT_OK(p.status());
        parts = *p;
    }
    OutlayScreen& screen() { return *parts->screen; }
    // Trims the padding while the text is still Big5, then decodes it for comparison with UTF-8
    // literals.
    std::string shownText(const std::string& field) {
        return text::decodeToUtf8(text::rtrim(screen().shown(field)));
    }
    std::vector<std::string> pickEntries(const SubjectPickList& list) const {
        std::vector<std::string> out;
        for (const std::string& e : list.entries())
            out.push_back(text::decodeToUtf8(text::rtrim(e)));
        return out;
    }

    testing_support::DataDirectory data;
    xbase::Engine engine{FileSystem::real(), xbase::EngineOptions{false}};
    // ROC years are the western year less 1911, so 2011-03-05 reads 100/03/05.
    data::FixedClock clock{{2011, 3, 5}};
    OutlayRun run;
    ui::ScriptedDialogs dialogs;
    // Declared last and therefore released first, before the clock, dialogs and engine the screen
    // was opened with.
    std::shared_ptr<OutlayScreenParts> parts;
};

}  // namespace go::outlay::testing
