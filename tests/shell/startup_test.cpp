/*
 * Runs checkStartup on nearly empty folders, with a lock that counts its calls and dialogs that
 * record their messages. Together the cases pin down an order: an interrupted restore is rolled
 * back, then the member index is looked for, and only then is the lock taken.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "platform/ui/scripted_dialogs.h"
#include "tests/support/data_directory.h"
#include "utilities/restore_journal.h"

namespace go::shell {
namespace {

using testing_support::BareDataDirectory;

// `result` is what acquire() will return; left as constructed it lets start-up go on. `calls`
// shows whether the lock was asked for at all.
class FakeLock final : public RunningCopyLock {
public:
    Status result;
    int calls = 0;
    Status acquire() override {
        ++calls;
        return result;
    }
};

TEST(Startup, WithoutMemberIndexEndsSilentlyBeforeTakingTheLock) {
    BareDataDirectory dir;
    FakeLock lock;
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(checkStartup(FileSystem::real(), dir.path(), lock, dialogs),
              StartupOutcome::EndSilently);
    EXPECT_EQ(lock.calls, 0);
    EXPECT_TRUE(dialogs.events().empty());
}

TEST(Startup, MemberIndexFoundWhateverItsCase) {
    BareDataDirectory dir;
    dir.touch("c03.cdx");
    FakeLock lock;
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(checkStartup(FileSystem::real(), dir.path(), lock, dialogs),
              StartupOutcome::ShowLogin);
    EXPECT_EQ(lock.calls, 1);
}

TEST(Startup, SecondRunningCopyIsRefusedWithAMessage) {
    BareDataDirectory dir;
    dir.touch("C03.CDX");
    FakeLock lock;
    lock.result = locked("guildoffice.lock");
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(checkStartup(FileSystem::real(), dir.path(), lock, dialogs),
              StartupOutcome::EndRefused);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
}

TEST(Startup, RestoreCutShortIsRolledBackBeforeTheMemberIndexIsLookedFor) {
    BareDataDirectory dir;
    dir.touch("c030742.cdx.bak", "index");
    utilities::RestorePlan plan;
    // The journal says that C03.CDX was set aside as c030742.cdx.bak. The folder has no C03.CDX at
    // first, so reaching the login proves that the rollback came before the search.
    plan.asides = {{"C03.CDX", "c030742.cdx.bak"}};
    dir.touch("guildoffice_restore.jnl", utilities::encodeJournal(plan));
    FakeLock lock;
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(checkStartup(FileSystem::real(), dir.path(), lock, dialogs),
              StartupOutcome::ShowLogin);
    EXPECT_EQ(lock.calls, 1);
    EXPECT_TRUE(FileSystem::real().exists(dir.file("C03.CDX")));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
}

TEST(Startup, DamagedRestoreJournalEndsTheRunWithAMessage) {
    BareDataDirectory dir;
    // The index is present, so the refusal can only come from the journal.
    dir.touch("C03.CDX");
    dir.touch("guildoffice_restore.jnl", "damaged");
    FakeLock lock;
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(checkStartup(FileSystem::real(), dir.path(), lock, dialogs),
              StartupOutcome::EndRefused);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
}

}  // namespace
}  // namespace go::shell
