/*
 * Drives the edit of associations under a chosen kind on top of the list cycle of
 * forms::ListCycle. Choosing a kind filters the association table and reopens the cycle on the
 * result. Saving goes through checkSave(), which fills the two fields the user never types, the
 * kind and the code, and makes the tables of a new association before its row is written.
 */
#include "utilities/catalogue_screen.h"

#include "data/association_code.h"
#include "platform/text/big5_text.h"

namespace go::utilities {
namespace {

forms::ListScreenSpec catalogueSpec() {
    forms::ListScreenSpec s;
    s.fields = CatalogueScreen::entryFields();
    s.required = {{"item_name", "分會名稱空白,請重新輸入"}};
    s.deleteQuestion.caption = "刪除紀錄->細項資料";
    return s;
}

}  // namespace

bool catalogueNameBlank(std::string_view name) {
    // Text that starts after byte 20 does not help: 20 spaces followed by a name still count as
    // blank.
    return text::isBlank(name.substr(0, std::min<size_t>(name.size(), 20)));
}

const std::vector<std::string>& CatalogueScreen::entryFields() {
    static const std::vector<std::string> kFields = {"item_name", "money1", "money2", "money3",
                                                     "money4"};
    return kFields;
}

CatalogueScreen::CatalogueScreen(CatalogueAccess& access, ui::Dialogs& dialogs)
    : forms::ListCycle(access.associations(), dialogs, catalogueSpec()), m_access(access) {}

void CatalogueScreen::open() {
    m_kinds = m_access.kinds();
    // -1 stands for no kind at all; every use of m_kind as an index is guarded against it.
    m_kind = m_kinds.empty() ? -1 : 0;
    if (m_kind >= 0) forms::succeeded(m_access.filterKind(m_kinds[0].itemNo), dialogs());
    forms::ListCycle::open();
}

void CatalogueScreen::chooseKind(int index) {
    // The kind can change only while browsing, since filtering moves the association table to
    // another row, away from one being edited.
    if (mode() != forms::Mode::Browse || index < 0 || index >= static_cast<int>(m_kinds.size()))
        return;
    if (!forms::succeeded(m_access.filterKind(m_kinds[static_cast<size_t>(index)].itemNo),
                          dialogs()))
        return;
    m_kind = index;
    // The first association of that kind, the list rebuilt with its first entry chosen.
    forms::ListCycle::open();
}

std::string CatalogueScreen::listText() const {
    return shown("item_name");
}

// Only switches buttons off, never on. A blank kind name takes away Append and Delete, a blank
// association name Modify and Delete; so under a named kind with a blank association name, Append
// is left as it was.
void CatalogueScreen::adjustButtons() {
    const bool kindBlank =
        m_kind < 0 || catalogueNameBlank(m_kinds[static_cast<size_t>(m_kind)].itemName);
    const bool nameBlank = catalogueNameBlank(shown("item_name"));
    if (kindBlank) {
        setEnabled(forms::Button::Append, false);
        setEnabled(forms::Button::Delete, false);
    }
    if (nameBlank) {
        setEnabled(forms::Button::Modify, false);
        setEnabled(forms::Button::Delete, false);
    }
}

std::optional<std::string> CatalogueScreen::codeForNew(const std::string& kind) {
    // Codes are gathered over all kinds, because the code names the data files and must be unique
    // across the whole catalogue, not just within the filtered list.
    const std::vector<std::string> codes = m_access.allCodes();
    Result<std::string> next = data::nextAssociationCode(codes);
    if (!next) {
        dialogs().inform(next.status().message(), "注意", ui::Icon::Exclamation);
        return std::nullopt;
    }
    if (!m_access.tablesInTheWay(*next, kind)) return *next;
    // Files left by an association removed from the catalogue are never overwritten; the next
    // code without any is offered instead.
    const std::optional<std::string> free = data::nextFreeAssociationCode(
        *next, codes, [&](const std::string& c) { return m_access.tablesInTheWay(c, kind); });
    if (!free) {
        dialogs().inform("公會代號 [ " + *next + " ] 之後已無未使用的代號, 無法再新增公會", "注意",
                         ui::Icon::Exclamation);
        return std::nullopt;
    }
    // Yes is passed as the answer for the dialog. Any other reply gives no code, which makes
    // checkSave() refuse the save.
    if (!dialogs().askYesNo(
            "公會代號 [ " + *next + " ] 的資料檔已存在, 是否改用代號 [ " + *free + " ] 建立新公會?",
            "注意", ui::Icon::Question, ui::Answer::Yes))
        return std::nullopt;
    return free;
}

bool CatalogueScreen::checkSave() {
    if (m_kind < 0) return false;
    // Written on every save, changed rows included, so a row is always filed under the kind chosen
    // in the list. A changed row keeps its code and stops after this step.
    const std::string kind = m_kinds[static_cast<size_t>(m_kind)].itemNo;
    if (!putField("item_no", kind)) return false;
    if (!isNewRow()) return true;
    // A new association: its code, then its tables, then the row. When the code or the tables
    // cannot be made, nothing is written and the edit stays open.
    const std::optional<std::string> code = codeForNew(kind);
    if (!code) return false;
    if (Status s = m_access.createTables(*code, kind); !s) {
        dialogs().inform(s.message(), "注意", ui::Icon::Exclamation);
        return false;
    }
    // The code goes into the row last, once its tables exist, so a failure above never leaves a
    // row pointing at tables that were not made.
    return putField("dbfname", *code);
}

}  // namespace go::utilities
