/*
 * Backs up and restores the table set of the current association through a series of dialogs.
 * make() reads the association's code first, and both backup() and restore() depend on it to name
 * the tables. Each asks for a folder and then for confirmation, and ends without changes if either
 * is not given. m_close is set only after a success, so a failed run can be followed by another
 * try.
 */
#include "utilities/backup_screen.h"

#include "data/catalogue_reader.h"
#include "data/table_files.h"
#include "data/table_layouts.h"
#include "platform/text/big5_text.h"
#include "utilities/backup_set.h"
#include "utilities/table_backup.h"
#include "utilities/table_restore.h"

namespace go::utilities {

namespace {

// The change log of association `code`: the layout of c03bak under its own name.
data::TableLayout changeLogLayout(const std::string& code) {
    data::TableLayout layout = *data::findLayout("c03bak");
    // Code "05" gives "c05bak".
    layout.name = "c" + code + "bak";
    return layout;
}

void stop(ui::Dialogs& dialogs, const std::string& text, const char* caption) {
    dialogs.inform(text, caption, ui::Icon::Stop);
}

}  // namespace

BackupScreen::BackupScreen(xbase::Engine& engine, std::string dataDir, const data::Clock& clock,
                           ui::Dialogs& dialogs, std::string homeFolder)
    : m_engine(engine),
      m_ws(engine),
      m_dir(std::move(dataDir)),
      m_clock(clock),
      m_dialogs(dialogs),
      m_home(std::move(homeFolder)) {}

Result<std::shared_ptr<BackupScreen>> BackupScreen::make(xbase::Engine& engine, std::string dataDir,
                                                         const data::Clock& clock,
                                                         ui::Dialogs& dialogs,
                                                         std::string homeFolder) {
    auto screen = std::make_shared<BackupScreen>(engine, std::move(dataDir), clock, dialogs,
                                                 std::move(homeFolder));
    // The catalogue is read before the screen is handed out, so a caller gets either a screen with
    // its association code or the error.
    GO_TRY(screen->open());
    return screen;
}

Status BackupScreen::open() {
    Result<std::vector<data::Tst1Row>> tst1 = data::loadTst1(m_ws, m_dir);
    if (!tst1) return tst1.status();
    const std::optional<data::Tst1Row> current = data::currentAssociation(*tst1);
    if (!current) return notFound("citem1: the catalogue holds no association");
    // Trimmed because the code is built into table names, where a blank from the stored field
    // would give a wrong name.
    m_code = text::trim(current->db);
    return Status::ok();
}

Result<std::string> BackupScreen::pickFolder() {
    ui::FileRequest request;
    request.prompt = "請選擇磁碟目錄";
    request.directory = m_home;
    return m_dialogs.pickFolder(request);
}

Status BackupScreen::copySet(const std::string& folder) {
    std::vector<const xbase::Table*> tables;
    // Holds the first failure. The loop breaks on it instead of returning, so the tables opened so
    // far still reach the closing loop.
    Status copied = Status::ok();
    for (const SetTable& t : setTables(m_code)) {
        // Only the change log is made empty when it is missing; for the other tables of the set,
        // an error from opening them stops the backup.
        if (t.asidePrefix == "cbak" && !m_engine.tableExists(m_dir, t.name))
            copied = data::createTable(m_engine, m_dir, changeLogLayout(m_code));
        if (!copied) break;
        Result<xbase::Handle*> h = m_ws.use(m_dir, t.name, "backup_" + t.name);
        if (!h) {
            copied = h.status();
            break;
        }
        // These pointers belong to the workspace handles, which must stay open until
        // backupTables() has returned.
        tables.push_back(&(*h)->table());
    }
    if (copied) copied = backupTables(m_engine.fileSystem(), tables, folder);
    // Goes through the whole set again, whether or not the loop above stopped early.
    for (const SetTable& t : setTables(m_code)) m_ws.close("backup_" + t.name);
    return copied;
}

void BackupScreen::backup() {
    Result<std::string> chosen = pickFolder();
    if (!chosen) return;
    if (!m_dialogs.askYesNo("您確定要備份資料至[ " + *chosen + " ]嗎?", kBackupCaption,
                            ui::Icon::Question, ui::Answer::No))
        return;
    Result<std::string> folder =
        datedBackupFolder(m_engine.fileSystem(), *chosen, m_clock.today(), m_dir);
    // This status is told apart because the user can cure it by choosing a folder outside the data
    // directory; other failures go to the general message below.
    if (!folder && folder.status().code() == StatusCode::Invalid) {
        m_dialogs.inform("備份目錄不可位於資料目錄之內，請另選目錄。", kBackupCaption,
                         ui::Icon::Exclamation);
        return;
    }
    // Takes over the folder's status, so copySet() runs only when there is a folder, and both
    // kinds of failure share one message.
    Status made = folder.status();
    if (made) made = copySet(*folder);
    if (!made) {
        stop(m_dialogs, "資料備份失敗：" + made.message(), kBackupCaption);
        return;
    }
    m_dialogs.inform("資料儲存完成 !!!", kBackupCaption, ui::Icon::None);
    m_close = true;
}

void BackupScreen::restore() {
    Result<std::string> chosen = pickFolder();
    if (!chosen) return;
    if (!m_dialogs.askYesNo("您確定要回存資料嗎？\n\n原資料檔將被覆蓋！！！",
                            "警告[ 資料回存作業 ]", ui::Icon::Information, ui::Answer::No))
        return;
    using Stage = RestoreOutcome::Stage;
    const RestoreOutcome outcome =
        restoreSet(m_engine, {m_dir, *chosen, m_code, m_clock.today(), m_clock.timeOfDay()});
    const std::string why = outcome.status.message();
    // Tells the user what state the data is in: restored, not touched, put back, or waiting for
    // the next start. There is no default, so a stage added without a case here would end with no
    // message at all.
    switch (outcome.stage) {
        case Stage::Done:
            m_dialogs.inform("資料回存完成 !!!", kRestoreCaption, ui::Icon::None);
            m_close = true;
            return;
        case Stage::SourceIsData:
            m_dialogs.inform("回存來源不可為資料目錄，請選擇備份資料所在的目錄。", kRestoreCaption,
                             ui::Icon::Exclamation);
            return;
        case Stage::BadSource:
            stop(m_dialogs, "所選目錄中的備份資料不完整或已損壞，未回存任何資料：\n" + why,
                 kRestoreCaption);
            return;
        // Names the table in use, so that the user knows which screen to close before trying
        // again.
        case Stage::TableHeld:
            m_dialogs.inform("資料表 " + outcome.heldTable +
                                 " 正由其他作業畫面使用中，請先關閉該畫面再回存。未回存任何資料。",
                             kRestoreCaption, ui::Icon::Exclamation);
            return;
        case Stage::PutBack:
            stop(m_dialogs, "資料回存失敗，原資料已復原：\n" + why, kRestoreCaption);
            return;
        // Unlike PutBack, the old data is not in place yet, so the message asks for a restart,
        // which completes the roll-back.
        case Stage::LeftForRestart:
            stop(m_dialogs,
                 "資料回存失敗，原資料未能立即復原；請結束本系統後重新啟動，系統將自動復原：\n" +
                     why,
                 kRestoreCaption);
            return;
    }
}

}  // namespace go::utilities
