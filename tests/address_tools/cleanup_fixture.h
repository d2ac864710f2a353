#pragma once
// A data directory whose member table c03 holds a few rows of a test, the context the clean-ups
// run in (scripted dialogs, a fixed day, a folder for backups), and reading a table back.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "address_tools/member_cleanup.h"
#include "data/roc_date.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/workspace.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::address_tools::test {

using testing_support::big5;

// One member: field name to text (UTF-8 in the test, stored as Big5).
using MemberValues = std::map<std::string, std::string>;
// A table read back: one map of field to stored bytes per live row, in table order.
using TableRows = std::vector<std::map<std::string, std::string>>;

class CleanupFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.message(); }

    void addMembers(const std::vector<MemberValues>& members) {
        xbase::Workspace ws(engine);
        Result<xbase::Handle*> h = ws.use(data.path(), "c03");
        GO_ASSERT_OK(h);
        for (const MemberValues& m : members) {
            GO_ASSERT_OK((*h)->appendBlank());
            for (const auto& [field, utf8] : m)
                GO_ASSERT_OK((*h)->putText(field, big5(utf8.c_str())));
            GO_ASSERT_OK((*h)->write());
        }
    }

    TableRows read(const std::string& table, const std::vector<std::string>& fields) {
        TableRows out;
        xbase::Workspace ws(engine);
        const Status s = xbase::scanOnce(ws, data.path(), table, "",
                                         [&](const xbase::RecordView& row, uint32_t) {
                                             std::map<std::string, std::string> r;
                                             for (const std::string& f : fields)
                                                 r[f] = std::string(row.raw(row.fieldIndex(f)));
                                             out.push_back(std::move(r));
                                             return true;
                                         });
        EXPECT_TRUE(s.isOk()) << s.message();
        return out;
    }

    // The stored value of `field` of the member `indx`.
    std::string member(const std::string& indx, const std::string& field) {
        for (auto& row : read("c03", {"indx", field}))
            if (text::trim(row["indx"]) == indx) return row[field];
        ADD_FAILURE() << "no member " << indx;
        return {};
    }

    CleanupContext context() {
        return {engine,
                data.path(),
                clock,
                dialogs,
                [] { return std::string("會員資料維護作業"); },
                backups.path()};
    }

    // Yes to the tool's question, No to the backup offer.
    void answerYesWithoutBackup() {
        dialogs.answerNext(ui::Answer::Yes);
        dialogs.answerNext(ui::Answer::No);
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const ui::Message& m : dialogs.messages()) out.push_back(m.text);
        return out;
    }

    testing_support::DataDirectory data;
    xbase::Engine engine{FileSystem::real(), xbase::EngineOptions{false}};
    data::FixedClock clock{{2026, 12, 22}, {10, 7, 0}};
    ui::ScriptedDialogs dialogs;
    testing_support::TempDir backups;
};

// A value as a field of `width` bytes holds it.
inline std::string field(const char* utf8, size_t width) {
    return text::padRight(big5(utf8), width);
}

}  // namespace go::address_tools::test
