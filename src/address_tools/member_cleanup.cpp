/*
 * Runs a change of the member table in a fixed order: ask, take the table, offer a backup, change,
 * write. runMemberCleanup keeps the exclusive handle throughout and writes or reverts the table
 * buffer that the change has filled. An empty optional means that the tool stopped without an
 * error, by the user's choice or after a box; a failed Status is left to the caller, who can show
 * it with informFailed.
 */
#include "address_tools/member_cleanup.h"

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "utilities/backup_set.h"
#include "utilities/table_backup.h"

namespace go::address_tools {
namespace {

constexpr const char* kAlias = "member_cleanup";

// The refusal when the member table is held elsewhere.
void refuseHeld(CleanupContext& c) {
    // The holder function may be unset or may return an empty text; both lead to the general
    // wording.
    const std::string screen = c.holder ? c.holder() : std::string();
    const std::string who = screen.empty() ? "其他作業畫面" : "「" + screen + "」";
    c.dialogs.inform("會員資料檔 c03 正由" + who + "使用中，請先關閉該畫面再執行本作業。",
                     kUpdateCaption, ui::Icon::Exclamation);
}

// Offers the backup of the member table's files. True when the tool may go on: the backup was
// declined or made; false when the user cancelled the folder or the backup failed (said).
bool offerBackup(CleanupContext& c, const xbase::Table& table) {
    ui::Message offer{"更新前是否先備份會員資料檔 (c03)?", kUpdateCaption, ui::Icon::Question,
                      ui::Buttons::YesNo, ui::Answer::Yes};
    offer.offersBackup = true;
    // Declining the backup does not stop the tool; cancelling the folder picker below does.
    if (c.dialogs.message(offer) != ui::Answer::Yes) return true;
    ui::FileRequest request;
    request.prompt = "請選擇磁碟目錄";
    request.directory = c.homeFolder;
    Result<std::string> chosen = c.dialogs.pickFolder(request);
    if (!chosen) return false;
    const std::string folder = utilities::datedFolder(*chosen, c.clock.today());
    // The test is made on the dated folder, where the files would go, and before anything is
    // created.
    if (utilities::isSameOrInside(folder, c.dataDir)) {
        c.dialogs.inform("備份目錄不可位於資料目錄之內，未更新任何資料。", kUpdateCaption,
                         ui::Icon::Exclamation);
        return false;
    }
    FileSystem& fs = c.engine.fileSystem();
    // A folder that is already there is used again, so a second backup to the same dated folder
    // does not fail for that reason.
    Status made = fs.isDirectory(folder) ? Status::ok() : fs.makeDirectory(folder);
    if (made) made = utilities::backupTables(fs, {&table}, folder);
    if (!made) {
        c.dialogs.inform("資料備份失敗，未更新任何資料：" + made.message(), kUpdateCaption,
                         ui::Icon::Stop);
        return false;
    }
    return true;
}

}  // namespace

Result<std::optional<CleanupCount>> runMemberCleanup(CleanupContext& c, const std::string& question,
                                                     const MemberChange& change) {
    if (!c.dialogs.askYesNo(question, kUpdateCaption, ui::Icon::Question, ui::Answer::No))
        return std::optional<CleanupCount>();
    xbase::Workspace ws(c.engine);
    Result<xbase::Handle*> opened = ws.use(c.dataDir, kMemberTable, kAlias, xbase::Use::Exclusive);
    if (!opened) {
        // Only a table held elsewhere is explained here; other errors of the open go back as a
        // failed Status.
        if (opened.status().code() != StatusCode::Locked) return opened.status();
        refuseHeld(c);
        return std::optional<CleanupCount>();
    }
    xbase::Handle& h = **opened;
    // The table is already held exclusively, so nobody else can change it between the backup and
    // the update.
    if (!offerBackup(c, h.table())) return std::optional<CleanupCount>();
    GO_TRY(h.setOrder(""));
    GO_TRY(h.setBuffering(xbase::Buffering::Table));
    Result<CleanupCount> count = change(h);
    // A failed change and a failed write meet in one status, so both take the revert below.
    Status written = count ? h.writeAll() : count.status();
    if (!written) {
        h.revertAll();
        return written;
    }
    return std::optional<CleanupCount>(std::move(*count));
}

void informDone(ui::Dialogs& dialogs, const std::string& text, const CleanupCount& count) {
    std::string box = text + "\n共更新 " + std::to_string(count.changed) + " 筆資料";
    if (!count.cuts.empty()) {
        box += "\n其中 " + std::to_string(count.cuts.size()) +
               " 個欄位超過欄位長度，已在完整字元處截斷：";
        // One line per value, not per member: a row with two cut fields is listed twice. The
        // number is stored in Big5 with padding, hence the trimming and decoding.
        for (const CutValue& cut : count.cuts)
            box += "\n  會員編號 " + text::decodeToUtf8(text::trim(cut.indx)) + "  " + cut.field;
    }
    dialogs.inform(box, kUpdateCaption, ui::Icon::None);
}

void informFailed(ui::Dialogs& dialogs, const Status& status) {
    dialogs.inform("更新失敗，未更新任何資料：" + status.message(), kUpdateCaption, ui::Icon::Stop);
}

}  // namespace go::address_tools
