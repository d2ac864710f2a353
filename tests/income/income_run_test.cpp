// The income screen driven by a run script on demo data, as guildoffice-run drives it: after a
// run of appends, modifications, hot keys, a member completion and a search, every receipt's
// total is the sum of its eleven amounts, and the income and fee-year tables pass the table check.
#include <gtest/gtest.h>

#include <sstream>

#include "data/number_text.h"
#include "income/income_fields.h"
#include "platform/base/file_system.h"
#include "platform/xbase/table_check.h"
#include "platform/xbase/workspace.h"
#include "setup/data_directory_setup.h"
#include "shell/headless_run.h"
#include "tests/support/temp_dir.h"

using namespace go;

namespace {

// The run, with the lines that differ by kind: the member completion and the donation for the
// kinds with a member link, the insurance premium for kind 04.
std::string script(bool memberLink) {
    const std::string member = memberLink ? R"({"type": "indx", "text": "000"}
{"key": "Enter", "in": "indx"}
)"
                                          : R"({"type": "company", "text": "林大明"}
)";
    const std::string other = memberLink ? R"({"type": "in2", "text": "300"}
)"
                                         : R"({"type": "in8", "text": "300"}
)";
    return std::string(R"({"open": "收入帳維護作業"}
{"press": "新增"}
{"type": "收款日期", "text": "114/06/01"}
{"type": "收據號碼", "text": "900001"}
)") + member +
           R"({"key": "F2", "in": "in1"}
{"type": "in3", "text": "2400"}
{"type": "in7", "text": "155"}
{"press": "儲存"}
{"press": "新增"}
{"type": "ino", "text": "900002"}
{"type": "company", "text": "路人甲"}
{"type": "in11", "text": "1234567"}
{"press": "儲存"}
{"press": "第一筆"}
{"press": "修改"}
{"type": "in1", "text": "99"}
{"key": "F3", "in": "in7"}
{"press": "儲存"}
{"press": "最末筆"}
{"press": "上一筆"}
{"press": "修改"}
{"type": "in7", "text": "1"}
)" + other +
           R"({"press": "儲存"}
{"press": "查詢"}
{"type": "ino", "text": "900001"}
{"leave": "ino"}
{"press": "查詢"}
{"press": "確定"}
{"pick": 2, "in": "temptst"}
{"press": "結束瀏覽"}
{"close": ""}
)";
}

struct Sums {
    size_t rows = 0;
    size_t wrong = 0;
};

Sums checkSums(const std::string& dir) {
    Sums s;
    xbase::Engine engine(FileSystem::real());
    xbase::Workspace ws(engine);
    Status st = xbase::scanOnce(ws, dir, "i03", "", [&](const xbase::RecordView& r, uint32_t) {
        long long sum = 0;
        for (const std::string& f : income::summedAmounts())
            sum += std::max(0LL, data::numberValue(r.raw(r.fieldIndex(f))));
        ++s.rows;
        if (sum != std::max(0LL, data::numberValue(r.raw(r.fieldIndex("total"))))) ++s.wrong;
        return true;
    });
    EXPECT_TRUE(st.isOk()) << st.message();
    return s;
}

}  // namespace

TEST(IncomeRun, TotalsStayTheSumOfTheAmountsAfterAScriptedRun) {
    for (const char* kind : {"01", "04"}) {
        testing_support::TempDir temp;
        setup::SetupOptions o;
        o.dir = temp.path() + "/data";
        o.installDir = GO_SOURCE_DIR "/install";
        o.demo = true;
        o.today = {2025, 6, 30};
        o.kind = kind;
        o.members = 40;
        auto made = setup::setupDataDirectory(FileSystem::real(), o);
        ASSERT_TRUE(made.isOk()) << made.status().message();
        const Sums before = checkSums(o.dir);

        shell::HeadlessRunOptions run;
        run.dataDir = o.dir;
        run.password = "1234";
        run.script = script(std::string(kind) != "04");
        run.scriptName = "income.jsonl";
        std::ostringstream out, err;
        data::FixedClock clock({2025, 6, 30});
        EXPECT_EQ(shell::runHeadless(run, clock, out, err), 0) << kind << "\n" << out.str();
        EXPECT_EQ(err.str(), "") << kind;
        // Every receipt found by the empty payer search comes up in the full browse screen.
        EXPECT_NE(out.str().find(R"("state":"ibrow1")"), std::string::npos) << kind;

        const Sums after = checkSums(o.dir);
        EXPECT_EQ(after.rows, before.rows + 2) << kind;
        EXPECT_EQ(after.wrong, 0u) << kind;
        for (const char* table : {"/i03.dbf", "/f03.dbf"}) {
            const xbase::CheckReport report = xbase::checkTable(FileSystem::real(), o.dir + table);
            EXPECT_TRUE(report.clean()) << kind << table << ": " << report.faults.front();
        }
    }
}
