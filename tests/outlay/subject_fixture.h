/*
 * Gives a test a real subject table on disk and a screen over it, with scripted answers in place
 * of a user. A test calls fill(), then open(), then drives screen(), and queues each answer before
 * the call that asks for it. fill() and rows() go through short-lived workspaces on the shared
 * engine, so they work on the table beside the screen, while dbfBytes() reads the file itself to
 * show that nothing at all was written.
 */
#pragma once
// A data directory made by the setup with the subject table filled by the test, an engine on it
// and the subject screen opened over the main workspace.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "outlay/subject_screen_parts.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/data_directory.h"
#include "tests/support/files.h"
#include "tests/support/status_assert.h"

namespace go::outlay::testing {

// The year is written as given, without padding: year 99 has to be " 99", or it would not sort
// before "113".
struct Subject {
    const char* name;  // UTF-8
    const char* year;  // 3 bytes
    int sortNo;
    long budget;
};

class SubjectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.message(); }

    // Writes the rows in this order, each in its own commit.
    void fill(const std::vector<Subject>& rows) {
        xbase::Workspace w(engine);
        Result<xbase::Handle*> h = w.use(data.path(), "subject");
        GO_ASSERT_OK(h.status());
        for (const Subject& s : rows) {
            GO_ASSERT_OK((*h)->appendBlank());
            GO_ASSERT_OK((*h)->putText("subject", text::encodeFromUtf8(s.name)));
            GO_ASSERT_OK((*h)->putText("year", s.year));
            GO_ASSERT_OK((*h)->putNumber("sort_no", s.sortNo));
            GO_ASSERT_OK((*h)->putNumber("budget", static_cast<double>(s.budget)));
        }
    }

    void open() {
        Result<std::shared_ptr<SubjectScreenParts>> p = openSubjectScreen(ws, data.path(), dialogs);
        GO_ASSERT_OK(p.status());
        parts = *p;
    }
    // Dereferences `parts` unchecked, so open() must have succeeded before.
    SubjectScreen& screen() { return *parts->screen; }

    // The committed live rows as "name/year/sort_no/budget", in stored order.
    std::vector<std::string> rows() const {
        xbase::Workspace w(engine);
        std::vector<std::string> out;
        Status s = xbase::scanOnce(
            w, data.path(), "subject", "", [&](const xbase::RecordView& row, uint32_t) {
                // The year keeps its blanks, so " 95" shows as stored; the other fields are
                // trimmed, and a blank budget leaves nothing after the last slash.
                auto field = [&](const char* f) { return std::string(row.raw(row.fieldIndex(f))); };
                out.push_back(text::decodeToUtf8(text::rtrim(field("subject"))) + "/" +
                              field("year") + "/" + text::trim(field("sort_no")) + "/" +
                              text::trim(field("budget")));
                return true;
            });
        EXPECT_TRUE(s.isOk()) << s.message();
        return out;
    }
    std::string dbfBytes() const { return testing_support::readFile(data.file("subject.dbf")); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const ui::Message& m : dialogs.messages()) out.push_back(m.text);
        return out;
    }

    testing_support::DataDirectory data;
    // Mutable because rows() is const but still has to open a workspace on the engine.
    mutable xbase::Engine engine{FileSystem::real(), xbase::EngineOptions{false}};
    xbase::Workspace ws{engine};
    ui::ScriptedDialogs dialogs;
    // Declared last and so destroyed first, while the dialogs, workspace and engine it was opened
    // with still exist.
    std::shared_ptr<SubjectScreenParts> parts;
};

}  // namespace go::outlay::testing
