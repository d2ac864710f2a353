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

}  // namespace

bool reorganise(TableMaintenance& tables, ui::Dialogs& dialogs) {
    std::string failures;
    for (const char* name : kReorganisedTables) {
        const Status s = tables.packAndReindex(name);
        if (!s)
            failures += std::string("\n") + name + "：" + reasonOf(s);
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
