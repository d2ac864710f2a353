// The outlay screens as a script drives them without a window: a payment typed with the pick list
// and a hot key, found through the search and the browse screen, and the subject screen's roll-over
// and renumbering, each checked in the files afterwards.
#include <gtest/gtest.h>

#include <sstream>

#include "forms/script_runner.h"
#include "outlay/outlay_screens.h"
#include "outlay/subject_rows.h"
#include "tests/outlay/outlay_fixture.h"

using namespace go;
using go::outlay::testing::big5;
using go::outlay::testing::OutlayTest;

namespace {

class RunTest : public OutlayTest {
protected:
    // Runs `script` and returns what it printed; the run must carry every line out.
    std::string runScript(const std::string& script) {
        forms::Program program(data.path(), clock, xbase::EngineOptions{false});
        forms::HeadlessRegistry registry;
        outlay::registerHeadlessOutlayScreens(registry, program);
        std::ostringstream printed;
        forms::RunOutput out(printed);
        forms::RunDialogs dialogs(out, std::nullopt);
        {
            forms::ScriptRunner runner(registry, program, dialogs, out);
            const Status s = runner.run(script);
            EXPECT_TRUE(s.isOk()) << s.message() << "\n" << printed.str();
            runner.finish();
        }
        return printed.str();
    }
    std::vector<outlay::SubjectRow> subjectRows() {
        xbase::Engine e{FileSystem::real(), xbase::EngineOptions{false}};
        auto t = e.open(data.path(), "subject", xbase::Use::ReadOnly);
        EXPECT_TRUE(t.isOk());
        return t ? outlay::committedSubjects(**t) : std::vector<outlay::SubjectRow>{};
    }
};

}  // namespace

TEST_F(RunTest, APaymentIsTypedFoundAndBrowsed) {
    hotKeys({"郵票", "影印", "茶水", "", "車資", "餐費"});
    subjects("100", {"文具費", "郵電費"});
    payments({{"100/02/10", "文具費", "影印紙", 100}, {"100/03/01", "郵電費", "郵票", 200}});
    const std::string printed = runScript(R"({"open": "outlay_m"}
{"press": "新增"}
{"type": "會計科目", "text": "郵"}
{"key": "Enter"}
{"type": "摘要", "text": ""}
{"key": "F4"}
{"type": "支出金額", "text": "35"}
{"press": "儲存"}
{"press": "查詢"}
{"type": "會計科目", "text": "郵"}
{"press": "確定"}
{"pick": 1, "in": "temptst"}
{"press": "結束瀏覽"}
)");
    EXPECT_NE(printed.find(R"("state":"obrow")"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("error"), std::string::npos) << printed;

    xbase::Workspace w(engine);
    Result<xbase::Handle*> h = w.use(data.path(), "o03");
    GO_ASSERT_OK(h.status());
    ASSERT_EQ((*h)->count(), 3u);
    GO_ASSERT_OK((*h)->goBottom());
    EXPECT_EQ(*(*h)->text("date"), "100/03/05");
    EXPECT_EQ(text::rtrim(*(*h)->text("subject")), big5("郵電費"));
    EXPECT_EQ(text::rtrim(*(*h)->text("detail")), big5("茶水"));
    EXPECT_EQ(*(*h)->number("out"), 35);
}

TEST_F(RunTest, TheSubjectScreenRollsOverRenumbersAndPacksOnClose) {
    subjects("100", {"文具費", "郵電費"});
    const std::string printed = runScript(R"({"open": "subject"}
{"press": "年度轉檔"}
{"type": "from", "text": "100"}
{"type": "to", "text": "101"}
{"answer": "yes"}
{"press": "轉檔開始"}
{"pick": "101", "in": "year"}
{"answer": "yes"}
{"press": "重新排序"}
{"press": "回主畫面"}
)");
    EXPECT_NE(printed.find("轉檔完成!"), std::string::npos) << printed;
    EXPECT_NE(printed.find("排序完成!"), std::string::npos) << printed;
    const std::vector<outlay::SubjectRow> rows = subjectRows();
    ASSERT_EQ(rows.size(), 4u);
    // Packed: the renumbered rows follow the others without gaps.
    EXPECT_EQ(rows[3].recno, 4u);
    EXPECT_EQ(rows[2].year, "101");
    EXPECT_EQ(rows[2].sortNo, 1);
    EXPECT_EQ(rows[3].budget, "0");
}
