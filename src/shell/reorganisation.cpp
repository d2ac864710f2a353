#include "shell/reorganisation.h"

namespace go::shell {
namespace {

std::string reasonOf(const Status& s) {
    switch (s.code()) {
        case StatusCode::NotFound:
            return "找不到資料表";
        case StatusCode::Locked:
            return "資料表使用中，無法獨佔開啟";
        case StatusCode::Corrupt:
            return "資料表已損壞";
        default:
            return "無法重整";
    }
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "、") + n;
    return out;
}

// Asks before a table's tags of another program's order are rebuilt in ours: that program then
// has to rebuild its index before it uses the table again.
Status rebuildForeignTags(TableMaintenance& tables, const std::string& table,
                          const std::vector<std::string>& tags, ui::Dialogs& dialogs) {
    const std::string question = "資料表 " + table + " 的索引標籤 " + joined(tags) +
                                 " 是其他程式依其排序方式建立的，本程式不會自行改寫。\r"
                                 "要依本程式的排序方式重建後再重整嗎？\r"
                                 "(重建後，原來的程式須重新建立它的索引)";
    if (!dialogs.askYesNo(question, "資料庫重整作業", ui::Icon::Question, ui::Answer::No))
        return locked(table + ": tags of another program's order kept");
    return tables.retag(table, tags);
}

}  // namespace

bool reorganise(TableMaintenance& tables, ui::Dialogs& dialogs) {
    std::string failures;
    for (const char* name : kReorganisedTables) {
        Status s = tables.packAndReindex(name);
        // A refused table is looked at again only then: it may be busy, or hold tags of another
        // program's order, which are rebuilt when the user says so.
        if (s.code() == StatusCode::Locked) {
            const std::vector<std::string> foreign = tables.foreignTags(name);
            if (!foreign.empty()) {
                if (!rebuildForeignTags(tables, name, foreign, dialogs)) {
                    failures += std::string("\n") + name + "：索引為其他程式的排序，未重建";
                    continue;
                }
                s = tables.packAndReindex(name);
            }
        }
        if (!s) failures += std::string("\n") + name + "：" + reasonOf(s);
    }
    if (!failures.empty()) {
        dialogs.inform("下列資料表未重整，已保持原狀：" + failures, "資料庫重整作業",
                       ui::Icon::Exclamation);
        return false;
    }
    dialogs.inform("資料重整完畢!", "", ui::Icon::None);
    return true;
}

}  // namespace go::shell
