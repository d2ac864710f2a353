/*
 * Takes one upgrade program from its question to its closing message. runUpgrade holds all the
 * tables in a single UpgradeWork, and the refusal check, the backup, the build and the final swap
 * then work on that same object. Each step must succeed before the next begins, and the outcome's
 * stage tells the caller where it ended. The backup has to come after the tables are held and
 * before the build, so that it copies the files as they stood. Values cut on the way are collected
 * by the work and reported only once the swap has succeeded.
 */
#include "upgrades/upgrade_entry.h"

#include "platform/text/cp950.h"
#include "utilities/restore_journal.h"
#include "utilities/table_backup.h"

namespace go::upgrades {
namespace {

using Stage = UpgradeOutcome::Stage;

// Shows the text to the user and returns the status to the caller, so the two can differ: a
// refusal carries an ok status with stage Refused. The cuts are left empty.
UpgradeOutcome stopWith(ui::Dialogs& dialogs, Stage stage, Status status, std::string text,
                        ui::Icon icon = ui::Icon::Stop) {
    dialogs.inform(std::move(text), kUpgradeCaption, icon);
    return {stage, std::move(status), {}};
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "、") + n;
    return out;
}

// Step 4: the offer and the backup. Declined when the picker was cancelled; Done otherwise,
// whether or not the user took the offer.
UpgradeOutcome offerBackup(const UpgradeProgram& program, UpgradeWork& work,
                           const UpgradeRequest& request, ui::Dialogs& dialogs) {
    std::vector<const xbase::Table*> tables;
    // Tables the program only reads are not offered, as they do not change. A listed table that is
    // not held is passed over; with none left there is nothing to ask.
    for (const std::string& name : program.tables)
        if (const xbase::Table* t = work.held(name)) tables.push_back(t);
    if (tables.empty()) return {};
    std::vector<std::string> names;
    for (const xbase::Table* t : tables) names.push_back(t->fileName());
    ui::Message offer{"更新前要先備份將更動的資料檔（" + joined(names) + "）嗎?", kUpgradeCaption,
                      ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::Yes};
    offer.offersBackup = true;
    // The default outcome has stage Done, which runUpgrade takes as leave to go on, so turning
    // down the backup does not stop the upgrade.
    if (dialogs.message(offer) != ui::Answer::Yes) return {};
    ui::FileRequest pick;
    pick.prompt = "請選擇備份的磁碟目錄";
    pick.directory = request.homeFolder;
    Result<std::string> chosen = dialogs.pickFolder(pick);
    if (!chosen) return {Stage::Declined, chosen.status(), {}};
    FileSystem& fs = work.engine().fileSystem();
    Result<std::string> folder =
        utilities::datedBackupFolder(fs, *chosen, request.today, request.dataDir);
    // One status carries both steps: the copy is tried only when the folder was made, and the
    // message below names whichever failed.
    Status copied = folder.status();
    if (copied) copied = utilities::backupTables(fs, tables, *folder);
    if (!copied)
        return stopWith(dialogs, Stage::BackupFailed, copied,
                        "資料備份失敗，未做任何更新：" + copied.message());
    return {};
}

// The box's text about the cut values ("" when there are none); beyond the first few, the list is
// in the cuts file (written here; a failure to write it is said instead).
std::string cutsNotice(const std::vector<TableCut>& cuts, FileSystem& fs,
                       const std::string& dataDir) {
    if (cuts.empty()) return {};
    const std::vector<std::string> lines = cutLines(cuts);
    std::string out = "下列 " + std::to_string(cuts.size()) +
                      " 個欄位值超過新欄寬，已在整字處截斷（新資料檔的第幾筆、欄位：原位元組數 → "
                      "保留位元組數）：";
    // With 25 cuts the box lists 20 and says 5 remain, while the file receives all 25. With 20 or
    // fewer no file is written.
    for (size_t i = 0; i < lines.size() && i < kListedCuts; ++i) out += "\n" + lines[i];
    if (lines.size() <= kListedCuts) return out;
    std::string file;
    for (const std::string& line : lines) file += text::encodeFromUtf8(line) + "\r\n";
    // A failed write changes only the wording of the notice; the upgrade itself has already been
    // completed.
    const Status written = writeFileAtomically(fs, joinPath(dataDir, kCutsFile), file);
    out += "\n…其餘 " + std::to_string(lines.size() - kListedCuts) + " 個" +
           (written
                ? std::string("，全部列於 ") + kCutsFile
                : "（全部清單無法寫入 " + std::string(kCutsFile) + "：" + written.message() + "）");
    return out;
}

}  // namespace

std::vector<std::string> cutLines(const std::vector<TableCut>& cuts) {
    std::vector<std::string> out;
    for (const TableCut& c : cuts) {
        out.push_back(c.table + " 第 " + std::to_string(c.cut.row) + " 筆 " + c.cut.field + "：" +
                      std::to_string(c.cut.from) + " → " + std::to_string(c.cut.to));
    }
    return out;
}

UpgradeOutcome runUpgrade(const UpgradeProgram& program, xbase::Engine& engine,
                          const UpgradeRequest& request, ui::Dialogs& dialogs) {
    if (!dialogs.askYesNo(program.question, kUpgradeCaption, ui::Icon::Question, ui::Answer::No))
        return {Stage::Declined, Status::ok(), {}};
    // The waiting journal belongs to an earlier swap that only start-up puts right, so a new
    // upgrade is turned away before it holds any table.
    if (engine.fileSystem().exists(utilities::journalPath(request.dataDir)))
        return stopWith(dialogs, Stage::Failed, locked("a swap is left for the next start"),
                        "上次未完成的資料回存或更新尚待放回原資料檔，請重新啟動本系統後再更新；"
                        "未做任何更新。");
    UpgradeWork work(engine, request.dataDir);
    std::vector<std::string> all = program.tables;
    // Tables that are only read are held as well, so they cannot change under the build.
    all.insert(all.end(), program.reads.begin(), program.reads.end());
    for (const std::string& name : all) {
        if (Status held = work.hold(name); !held) {
            if (held.code() == StatusCode::Locked)
                return stopWith(
                    dialogs, Stage::Held, held,
                    "資料檔 " + name + " 正在使用中，請先關閉用到它的畫面再更新；未做任何更新。");
            return stopWith(dialogs, Stage::Failed, held,
                            "資料檔 " + name + " 無法開啟，未做任何更新：" + held.message());
        }
    }
    // Two kinds of no: a failed result means the check itself could not be made, a non-empty text
    // is the program's reason for refusing. An empty text lets it run.
    Result<std::string> refusal = program.refusal(work);
    if (!refusal)
        return stopWith(dialogs, Stage::Failed, refusal.status(),
                        "更新失敗，資料檔未更動：" + refusal.status().message());
    if (!refusal->empty())
        return stopWith(dialogs, Stage::Refused, Status::ok(), *refusal, ui::Icon::Exclamation);
    // Returned without another message, since offerBackup has already shown a failed backup and a
    // cancelled picker needs none.
    if (UpgradeOutcome backup = offerBackup(program, work, request, dialogs);
        backup.stage != Stage::Done)
        return backup;

    Status done = program.build(work);
    bool leftForRestart = false;
    // finish is skipped when the build failed, so leftForRestart can become true only through a
    // failed finish. It must be tested ahead of the general failure, whose text says that the
    // files are unchanged.
    if (done) done = work.finish(leftForRestart);
    if (!done && leftForRestart)
        return stopWith(
            dialogs, Stage::LeftForRestart, done,
            "更新失敗，原資料檔也未能放回；下次啟動本系統時會自動放回原資料檔：" + done.message());
    if (!done)
        return stopWith(dialogs, Stage::Failed, done, "更新失敗，資料檔未更動：" + done.message());

    UpgradeOutcome outcome{Stage::Done, Status::ok(), work.cuts()};
    std::string notes = cutsNotice(outcome.cuts, engine.fileSystem(), request.dataDir);
    // Old files that could not be deleted are only mentioned; the stage stays Done because the new
    // tables are already in place.
    if (!work.leftOver().empty()) {
        notes += std::string(notes.empty() ? "" : "\n\n") +
                 "新資料檔已換上，但下列舊檔未能刪除，可自行刪除：" + joined(work.leftOver());
    }
    if (!notes.empty()) dialogs.inform(notes, kUpgradeCaption, ui::Icon::Exclamation);
    if (program.closing) dialogs.inform(kUpgradeDone, kUpgradeCaption, ui::Icon::None);
    return outcome;
}

}  // namespace go::upgrades
