// The browse's general report selection, sign-in sheet, collection options and exports.
#include "forms/main_table.h"

#include "members/member_browse.h"
#include "members/member_browse_rows.h"
#include "members/member_workbook.h"
#include "platform/base/file_system.h"
#include "platform/expr/value.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::members {
namespace {

// Sign-in sheets are filled up to a multiple of this many rows.
constexpr size_t kSignInPage = 20;

}  // namespace

void MemberBrowse::openGeneral() {
    m_general.open = true;
    // Each opening starts from the default columns, not from the last selection.
    m_general.columns = GeneralColumns{};
}

void MemberBrowse::setGeneralColumns(const GeneralColumns& columns) {
    m_general.columns = columns;
}

void MemberBrowse::preset(int n) {
    if (n < 1 || n > 4) return;
    GeneralColumns& c = m_general.columns;
    const bool full = n == 1;
    const bool business = n != 3;
    // The values go in by position, so reordering the members of GeneralColumns would change the
    // presets. Preset 1 sets all seven; 2 and 4 clear the second and third; 3 clears the fourth as
    // well.
    c = {true, full, full, business, true, true, true};
}

void MemberBrowse::printGeneral() {
    const GeneralColumns& c = m_general.columns;
    auto flag = [](bool on) { return expr::numberValue(on ? 1 : 0); };
    Result<xbase::Cursor> rows = copyRows(m_set, "mrpt");
    // Closing clears only the open flag, so c still refers to the chosen columns when the flags
    // are built below. The selection closes even when the copy or the print fails.
    m_general.open = false;
    if (!forms::succeeded(rows.status(), m_s.dialogs)) return;
    print("mprn11", std::move(*rows),
          {{"pchk3", flag(c.birday)},
           {"pchk4", flag(c.grad)},
           {"pchk5", flag(c.bidno)},
           {"pchk6", flag(c.bname)},
           {"pchk8", flag(c.addr)},
           {"pchk9", flag(c.tel)},
           {"pchk10", flag(c.inday)}});
}

void MemberBrowse::saveGeneralText() {
    Result<std::string> path =
        m_s.dialogs.saveFile({"請輸入檔案名:", {{"文字檔", {"txt"}}}, "", ""});
    m_general.open = false;
    if (!path) return;  // cancelled: the selection closes all the same
    std::string file = *path;
    // The ending is added only when the file name has no dot: "list" becomes "list.txt", while
    // "list.csv" stays as typed.
    if (fileNameOf(file).find('.') == std::string::npos) file += ".txt";
    (void)forms::succeeded(m_s.data.writeFile(file, generalText(m_set, m_general.columns)),
                           m_s.dialogs);
}

void MemberBrowse::closeGeneral() {
    m_general.open = false;
}

void MemberBrowse::openSignIn() {
    m_signInOpen = true;
    m_signInHeader.clear();
}

void MemberBrowse::setSignInHeader(std::string bytes) {
    // The header is kept as Big5 bytes and the limit counts bytes, so 60 allows about 30 Chinese
    // characters.
    m_signInHeader = text::cut(bytes, 60);
}

Result<xbase::Cursor> MemberBrowse::signInRows() {
    Result<xbase::Cursor> rows = copyRows(m_set, "mrpt");
    if (!rows) return rows;
    const size_t n = rows->rowCount();
    // A full last page gets no blank rows, and neither does an empty set. With 45 members the
    // remainder is 5, so 15 blank rows bring the sheet to 60.
    if (n % kSignInPage != 0) {
        // The blank rows come through tempstru, a work cursor of mrpt's structure.
        xbase::Cursor tempstru("tempstru", rows->columns());
        for (size_t i = n % kSignInPage; i < kSignInPage; ++i) tempstru.appendBlank();
        for (size_t r = 0; r < tempstru.rowCount(); ++r) {
            std::vector<xbase::Cell> cells;
            for (size_t c = 0; c < tempstru.columns().size(); ++c)
                cells.push_back(tempstru.cell(r, c));
            GO_TRY(rows->appendRow(std::move(cells)));
        }
    }
    rows->goTop();
    return rows;
}

void MemberBrowse::confirmSignIn() {
    m_signInOpen = false;
    // The header also becomes the browse's title, even if the print fails afterwards, and rosters
    // printed later carry it. The title is UTF-8, so it is decoded here, while the layout gets the
    // bytes unchanged.
    m_title = text::decodeToUtf8(m_signInHeader);
    Result<xbase::Cursor> rows = signInRows();
    if (!forms::succeeded(rows.status(), m_s.dialogs)) return;
    print("MPRN16", std::move(*rows), {{"title", expr::textValue(m_signInHeader)}});
}

void MemberBrowse::cancelSignIn() {
    m_signInOpen = false;
}

void MemberBrowse::browseCollection() {
    CollectionActions actions(m_s.collection, m_s.dialogs, m_s.categories);
    // No set returned means the current one stays; otherwise the new set takes its place and the
    // current row returns to the first.
    if (std::optional<xbase::Cursor> set = actions.browse(m_s.data.members()))
        replaceSet(std::move(*set));
    m_set.goTop();
}

void MemberBrowse::saveCollection() {
    CollectionActions(m_s.collection, m_s.dialogs, m_s.categories).save(m_set);
    // The collection calls may have moved the set's position, so m_row and the set are put on the
    // first row together.
    select(0);
}

void MemberBrowse::discardCollection() {
    CollectionActions(m_s.collection, m_s.dialogs, m_s.categories).discard();
    select(0);
}

void MemberBrowse::weedOutCollection() {
    CollectionActions(m_s.collection, m_s.dialogs, m_s.categories).weedOut(m_set);
    select(0);
}

void MemberBrowse::exportAddresses() {
    // The home folder is only the first suggestion; later exports in the same browse start from
    // the folder picked last.
    if (m_lastFolder.empty()) m_lastFolder = m_s.data.homeFolder();
    Result<std::string> folder = m_s.dialogs.pickFolder({"請選擇磁碟目錄", {}, m_lastFolder, ""});
    if (!folder) return;
    // Remembered before writing, so a failed write still offers this folder next time. A cancelled
    // picker returns above and leaves the old one.
    m_lastFolder = *folder;
    if (!forms::succeeded(m_s.data.writeFile(*folder + "/email.txt", emailText(m_set)),
                          m_s.dialogs))
        return;
    m_s.dialogs.inform("資料儲存完成 !!!", "資料儲存作業", ui::Icon::None);
}

void MemberBrowse::emailWork() {
    // The mailing screen works over email_tmp, so the table has to be written before it opens; a
    // failed write stops here.
    if (!forms::succeeded(m_s.data.writeMailingTable(m_set), m_s.dialogs)) return;
    if (m_s.openMailing) {
        m_s.openMailing();
    } else {
        m_s.dialogs.inform("電子郵件作業畫面尚未提供", "注意", ui::Icon::Information);
    }
}

void MemberBrowse::saveWorkbook() {
    Result<std::string> path =
        m_s.dialogs.saveFile({"請輸入檔案名:", {{"Excel 活頁簿", {"xlsx"}}}, "", ""});
    if (!path) return;
    std::string file = *path;
    if (fileNameOf(file).find('.') == std::string::npos) file += ".xlsx";
    // The success message must come after this check, or a failed write would be announced as
    // saved. A name without a dot has received ".xlsx" by now, as in saveGeneralText.
    if (!forms::succeeded(writeWorkbook(file, m_set), m_s.dialogs)) return;
    m_s.dialogs.inform("資料儲存完成 !!!", "資料儲存作業", ui::Icon::None);
}

}  // namespace go::members
