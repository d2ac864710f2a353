#include "shell/menu_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace go::shell {
namespace {

// The menu flattened to lines: "PAD label key [id]", "  label [id]", "  ---", "  > submenu".
void flatten(std::span<const MenuItem> items, const std::string& indent,
             std::vector<std::string>& out) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItemKind::Separator:
                out.push_back(indent + "---");
                break;
            case MenuItemKind::Submenu:
                out.push_back(indent + "> " + std::string(item.label));
                flatten(item.children, indent + "  ", out);
                break;
            case MenuItemKind::Command: {
                std::string line =
                    indent + std::string(item.label) + " [" + std::string(item.id) + "]";
                if (item.accessKey) line += std::string(" ") + item.accessKey;
                out.push_back(line);
                break;
            }
        }
    }
}

TEST(MainMenu, StructureIsTheMenuOfTheProgram) {
    const std::vector<std::string> expected = {
        "PAD 檔案(F) F",
        "  業別資料維護作業 [bsep]",
        "  ---",
        "  會計科目(支出)維護作業 [subject]",
        "  ---",
        "  詞庫建立維護作業 [sentence]",
        "  ---",
        "  快速鍵設定作業 [func_key]",
        "  ---",
        "  資料備份／回存作業 [backup]",
        "PAD 編輯(E) E",
        "  剪下(U) [cut] U",
        "  複製(C) [copy] C",
        "  貼上(P) [paste] P",
        "PAD 會員資料維護作業(U) U [member1]",
        "PAD 收支帳維護作業(M) M",
        "  收入帳維護作業 [income_m]",
        "  ---",
        "  支出帳維護作業 [outlay_m]",
        "  ---",
        "  收支帳報表列印作業 [ioreport_m]",
        "  ---",
        "  月份收支報告表 [year_iorpt]",
        "PAD 收發文作業(D) D",
        "  收文作業 [docu_in]",
        "  ---",
        "  發文作業 [docu_out]",
        "PAD 系統維護(S) S",
        "  Email 更新作業 [tr_email]",
        "  ---",
        "  密碼變更作業 [upswd]",
        "  ---",
        "  > 設定系統桌面圖案",
        "    選擇新底色圖案 [pict_choose]",
        "    設回預設值 [pict_reset]",
        "  ---",
        "  地址更新作業 [addr_modi]",
        "  ---",
        "  畢業學校更新作業 [school_name]",
        "  ---",
        "  資料庫重整作業 [reorganise]",
        "  ---",
        "  收據資料庫更新作業 [in_modi]",
        "  ---",
        "  Email 檢查 [email_chk]",
        "  ---",
        "  會員資料庫更新 [c03_modi]",
        "PAD 結束(Q) Q [exit]",
    };
    std::vector<std::string> actual;
    for (const MenuPad& pad : mainMenu()) {
        std::string line = "PAD " + std::string(pad.label) + " " + pad.accessKey;
        if (!pad.id.empty()) line += " [" + std::string(pad.id) + "]";
        actual.push_back(line);
        flatten(pad.popup, "  ", actual);
    }
    EXPECT_EQ(actual, expected);
}

TEST(MainMenu, AccessKeysStandInTheirLabels) {
    for (const MenuPad& pad : mainMenu()) {
        EXPECT_NE(pad.label.find(std::string("(") + pad.accessKey + ")"), std::string_view::npos)
            << pad.label;
    }
    EXPECT_EQ(labelOf("pict_reset"), "設回預設值");
    EXPECT_EQ(labelOf("member1"), "會員資料維護作業(U)");
    EXPECT_TRUE(labelOf("nothing").empty());
}

}  // namespace
}  // namespace go::shell
