/*
 * Holds the main menu as constexpr arrays and finds captions in them. Each popup array stands
 * above the table that refers to it, and the spans point into these arrays, which live as long as
 * the program. mainMenu and labelOf read the same kPads, so a caption in a message matches the one
 * in the menu.
 */
#include "shell/menu_table.h"

#include <array>

namespace go::shell {
namespace {

constexpr MenuItem cmd(std::string_view id, std::string_view label, char key = 0) {
    return {MenuItemKind::Command, id, label, key, {}};
}
constexpr MenuItem kSep{MenuItemKind::Separator, {}, {}, 0, {}};

constexpr std::array kFile = {
    cmd("bsep", "業別資料維護作業"),     kSep, cmd("subject", "會計科目(支出)維護作業"), kSep,
    cmd("sentence", "詞庫建立維護作業"), kSep, cmd("func_key", "快速鍵設定作業"),        kSep,
    cmd("backup", "資料備份／回存作業"),
};

constexpr std::array kEdit = {
    cmd(commands::kCut, "剪下(U)", 'U'),
    cmd(commands::kCopy, "複製(C)", 'C'),
    cmd(commands::kPaste, "貼上(P)", 'P'),
};

constexpr std::array kLedger = {
    cmd("income_m", "收入帳維護作業"),       kSep, cmd("outlay_m", "支出帳維護作業"),   kSep,
    cmd("ioreport_m", "收支帳報表列印作業"), kSep, cmd("year_iorpt", "月份收支報告表"),
};

constexpr std::array kDocuments = {
    cmd("docu_in", "收文作業"),
    kSep,
    cmd("docu_out", "發文作業"),
};

constexpr std::array kPicture = {
    cmd(commands::kChoosePicture, "選擇新底色圖案"),
    cmd(commands::kResetPicture, "設回預設值"),
};

constexpr std::array kMaintenance = {
    cmd("tr_email", "Email 更新作業"),
    kSep,
    cmd(commands::kPasswordChange, "密碼變更作業"),
    kSep,
    MenuItem{MenuItemKind::Submenu, {}, "設定系統桌面圖案", 0, kPicture},
    kSep,
    cmd("addr_modi", "地址更新作業"),
    kSep,
    cmd("school_name", "畢業學校更新作業"),
    kSep,
    cmd(commands::kReorganise, "資料庫重整作業"),
    kSep,
    cmd("in_modi", "收據資料庫更新作業"),
    kSep,
    cmd("email_chk", "Email 檢查"),
    kSep,
    cmd("c03_modi", "會員資料庫更新"),
};

// A pad has either an id or a popup: member1 and exit run at once, the others open their list.
constexpr std::array kPads = {
    MenuPad{"檔案(F)", 'F', {}, kFile},
    MenuPad{"編輯(E)", 'E', {}, kEdit},
    MenuPad{"會員資料維護作業(U)", 'U', "member1", {}},
    MenuPad{"收支帳維護作業(M)", 'M', {}, kLedger},
    MenuPad{"收發文作業(D)", 'D', {}, kDocuments},
    MenuPad{"系統維護(S)", 'S', {}, kMaintenance},
    MenuPad{"結束(Q)", 'Q', commands::kExit, {}},
};

// Searches depth first in menu order and returns the first match. An empty view from a submenu
// means not found, so the loop goes on. For "pict_reset" the commands and separators before the
// picture submenu are passed over, then its children yield 設回預設值.
std::string_view findLabel(std::span<const MenuItem> items, std::string_view id) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItemKind::Command && item.id == id) return item.label;
        if (item.kind == MenuItemKind::Submenu) {
            const std::string_view found = findLabel(item.children, id);
            if (!found.empty()) return found;
        }
    }
    return {};
}

}  // namespace

std::span<const MenuPad> mainMenu() {
    return kPads;
}

std::string_view labelOf(std::string_view id) {
    for (const MenuPad& pad : kPads) {
        // Popup pads have an empty id, so without the first test an empty `id` would match the
        // first pad and return 檔案(F) instead of an empty view.
        if (!pad.id.empty() && pad.id == id) return pad.label;
        const std::string_view found = findLabel(pad.popup, id);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace go::shell
