#pragma once
// A data directory with members in c03 for the e-mail tools' tests, the scripted user, and the
// member rows read back.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/workspace.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/files.h"
#include "tests/support/status_assert.h"

namespace go::mailing::test {

using testing_support::big5;

struct MemberRowSpec {
    std::string indx, name, id, email;
    bool withdrawn = false;
};

class MailingFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.message(); }

    void addMembers(const std::vector<MemberRowSpec>& rows) {
        xbase::Workspace ws(engine);
        Result<xbase::Handle*> h = ws.use(data.path(), "c03", "fixture_c03");
        GO_ASSERT_OK(h);
        for (const MemberRowSpec& r : rows) {
            GO_ASSERT_OK((*h)->appendBlank());
            GO_ASSERT_OK((*h)->putText("indx", r.indx));
            GO_ASSERT_OK((*h)->putText("name", r.name));
            GO_ASSERT_OK((*h)->putText("id", r.id));
            GO_ASSERT_OK((*h)->putText("email", r.email));
            GO_ASSERT_OK((*h)->putLogical("del_flag", r.withdrawn));
        }
    }

    // The stored email of every member row in table order, trailing blanks removed.
    std::vector<std::string> emails() {
        std::vector<std::string> out;
        xbase::Workspace ws(engine);
        Status s = xbase::scanOnce(ws, data.path(), "c03", "",
                                   [&](const xbase::RecordView& row, uint32_t) {
                                       std::string e(row.raw(row.fieldIndex("email")));
                                       out.push_back(e.substr(0, e.find_last_not_of(' ') + 1));
                                       return true;
                                   });
        EXPECT_TRUE(s.isOk()) << s.message();
        return out;
    }

    // A file in the data directory's own temporary folder.
    std::string writeInput(const std::string& name, const std::string& bytes) {
        const std::string path = data.file(name);
        EXPECT_TRUE(testing_support::writeFile(path, bytes));
        return path;
    }

    testing_support::DataDirectory data;
    xbase::Engine engine{FileSystem::real(), {false}};
    ui::ScriptedDialogs dialogs;
};

}  // namespace go::mailing::test
