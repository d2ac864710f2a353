/*
 * Runs the member search and browse without widgets, on a demo data directory set up anew for each
 * test. SetUp has to fill the directory and register the screens before open can find a maker by
 * menu id. The tests then edit, enter, leave, pick or press by caption, and read back the state,
 * lists and cursors of the screen. Its messages land in the fixture's scripted dialogs.
 */
#include "members/member_search_headless.h"

#include <gtest/gtest.h>

#include "members/member_screens.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "setup/data_directory_setup.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::members {
namespace {

// The search and the browse as the runner opens them, over a small demo register.
struct Headless : ::testing::Test {
    // Members are destroyed in reverse order, so the registry and the program go before the
    // directory they work on.
    testing_support::TempDir tmp;
    data::FixedClock clock{{2024, 6, 30}};
    std::unique_ptr<forms::Program> program;
    forms::HeadlessRegistry registry;
    ui::ScriptedDialogs dialogs;

    void SetUp() override {
        setup::SetupOptions o;
        o.dir = tmp.file("data");
        o.installDir = GO_INSTALL_DIR;
        o.demo = true;
        o.today = clock.today();
        o.members = 45;
        ASSERT_TRUE(setup::setupDataDirectory(FileSystem::real(), o).isOk());
        program = std::make_unique<forms::Program>(o.dir, clock, xbase::EngineOptions{false});
        registerHeadlessMemberScreens(registry, *program);
    }
    // Uses EXPECT because a fatal ASSERT cannot return from a function with a result. A failure
    // gives null, which callers must check.
    std::unique_ptr<forms::HeadlessScreen> open(const std::string& id) {
        const forms::HeadlessMaker* make = registry.screen(id);
        EXPECT_NE(make, nullptr) << id;
        if (make == nullptr) return nullptr;
        Result<std::unique_ptr<forms::HeadlessScreen>> s = (*make)(dialogs);
        EXPECT_TRUE(s.isOk()) << s.status().message();
        return s ? std::move(*s) : nullptr;
    }
    static void press(forms::HeadlessScreen& s, const std::string& caption) {
        // Hidden controls are skipped, so a caption counts only while its control is shown.
        for (forms::HeadlessControl& c : s.controls())
            if (c.caption == caption && c.shown) return c.press();
        ADD_FAILURE() << "no control " << caption;
    }
};

TEST_F(Headless, OneNumberMovesToThatMember) {
    auto s = open("msear1");
    ASSERT_TRUE(s);
    s->edit("from", "3");
    // Leaving "to" empty makes "from" the only number; the search then runs at once and closes the
    // screen.
    EXPECT_TRUE(s->leave("to"));
    EXPECT_EQ(s->state(), "closed");
    const xbase::Cursor* moved = s->cursor("moved");
    ASSERT_NE(moved, nullptr);
    EXPECT_GT(moved->cell(0, 0)->number, 0);
}

TEST_F(Headless, CategoryListFromTheTableShownForItsFieldAndPicked) {
    auto s = open("msear1");
    ASSERT_TRUE(s);
    // Fetches the list anew on each call, so the shown flag is current.
    auto categoryList = [&] {
        for (const forms::HeadlessList& l : s->lists())
            if (l.name == "bsep") return l;
        ADD_FAILURE() << "no category list";
        return forms::HeadlessList{};
    };
    EXPECT_FALSE(categoryList().shown);
    s->enter("bsep");
    const forms::HeadlessList shown = categoryList();
    ASSERT_TRUE(shown.shown);
    ASSERT_GT(shown.rows.size(), 1u);  // the setup's business categories
    s->pick("bsep", 1);
    EXPECT_EQ(s->shown("bsep"), text::cut(shown.rows[1], 20));
    EXPECT_FALSE(categoryList().shown);
    EXPECT_EQ(s->focus(), "baddr");
}

TEST_F(Headless, BrowseSignInSheetWithoutItsLayoutNamesTheFile) {
    ASSERT_TRUE(FileSystem::real().remove(tmp.file("data") + "/MPRN16.rpt.json").isOk());
    auto s = open("mbrow1");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->lists().size(), 1u);
    EXPECT_EQ(s->lists()[0].caption,
              "會員資料瀏覽-->總筆數：[ " + std::to_string(s->lists()[0].rows.size()) + " ] 筆");
    press(*s, "簽到簿");
    s->edit("報表抬頭", "x");
    press(*s, "確定");
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().text, "找不到報表格式檔 MPRN16.rpt.json");
    EXPECT_EQ(dialogs.messages().back().icon, ui::Icon::Stop);
    const xbase::Cursor* mrpt = s->cursor("mrpt");
    ASSERT_NE(mrpt, nullptr);
    // The rows were built before the layout was missed, in whole groups of 20: 40 or 60, but not
    // 45.
    EXPECT_EQ(mrpt->rowCount() % 20, 0u);
}

}  // namespace
}  // namespace go::members
