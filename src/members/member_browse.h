#pragma once
// The member browse mbrow1: a member result set in a read-only grid of 28 columns, printed in
// the association's forms (rosters, data sheets, directory, simple lists, sign-in sheet, labels
// and envelopes, the general report of chosen columns), gathered into the collection, exported,
// and handed to the mailing screen. Each browse keeps its own set. 結束瀏覽 moves the member
// screen to the member of the current row through the outside move. Qt-free: the view binds the
// grid to set() and calls one method per event.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "members/member_collection.h"
#include "members/member_exports.h"
#include "members/member_printing.h"
#include "members/member_search_screen.h"

namespace go::members {

// What the browse reads and writes beside its set.
class BrowseData {
public:
    virtual ~BrowseData() = default;
    virtual std::vector<MemberRow> members() const = 0;
    // The greatest income date (YYYYMMDD) of every membership number in i03.
    virtual Result<std::map<std::string, std::string>> lastIncomeDates() = 0;
    virtual Status writeFile(const std::string& path, const std::string& bytes) = 0;
    // Replaces email_tmp by the set.
    virtual Status writeMailingTable(const xbase::Cursor& set) = 0;
    // The folder the address-file picker opens at first (the user's home folder).
    virtual std::string homeFolder() const = 0;
};

struct BrowseServices {
    ui::Dialogs& dialogs;
    MemberPrinter& printer;
    BrowseData& data;
    CollectionTables& collection;
    std::vector<Category> categories;
    // Moves the member screen to a record; false when it refused (it is editing).
    std::function<bool(uint32_t recno)> moveMember;
    // Opens the mailing screen over email_tmp; empty while there is none.
    std::function<void()> openMailing;
    // The association's name (Big5), the named value orvel of every print.
    std::string association;
};

// The general report selection mprnsel1.
struct GeneralSelection {
    bool open = false;
    GeneralColumns columns;
};

class MemberBrowse {
public:
    enum class Options { None, Roster, Label, Simple };

    // `set` is copied; `title` is UTF-8; `thisYear` is today's ROC year.
    MemberBrowse(BrowseServices services, xbase::Cursor set, std::string title, ReportYears years,
                 int thisYear);

    // "會員資料瀏覽-->總筆數：[ n ] 筆".
    std::string caption() const;
    // The 28 grid headings (UTF-8), over the first 28 columns of set().
    static const std::vector<std::string>& headings();
    xbase::Cursor& set() { return m_set; }
    const std::string& title() const { return m_title; }
    const ReportYears& years() const { return m_years; }
    bool nextYearChosen() const { return m_nextYear; }
    Options options() const { return m_options; }
    size_t currentRow() const { return m_row; }
    bool closed() const { return m_closed; }
    const GeneralSelection& general() const { return m_general; }
    bool signInOpen() const { return m_signInOpen; }
    const std::string& signInHeader() const { return m_signInHeader; }

    // The grid's current row (0-based, in insertion order).
    void select(size_t row);

    void chooseThisYear();  // 本年度
    void chooseNextYear();  // 下年度

    void showRosterOptions();  // the title button
    void showLabelOptions();   // 標籤/信封
    void showSimpleOptions();  // 簡易報表
    // Chooses option `n` (1-based, as listed) of the options shown.
    void chooseOption(int n);

    void printDataSheet();  // 會員資料表
    void printDirectory();  // 會員通訊冊

    // 一般報表 (mprnsel1).
    void openGeneral();
    void setGeneralColumns(const GeneralColumns& columns);
    void preset(int n);  // 報表1 .. 報表4
    void printGeneral();
    void saveGeneralText();  // 儲存文字檔
    void closeGeneral();     // 結束

    // 簽到簿 (key_name).
    void openSignIn();
    void setSignInHeader(std::string bytes);
    void confirmSignIn();
    void cancelSignIn();

    // 資料暫存檔.
    void browseCollection();
    void saveCollection();
    void discardCollection();
    void weedOutCollection();

    void exportAddresses();  // 電子郵件資料轉檔
    void emailWork();        // Email 作業
    void saveWorkbook();     // Excel 檔: the set as an .xlsx workbook

    void end();  // 結束瀏覽

    // What the last print was handed, for tests and the headless run.
    const std::optional<PrintRequest>& lastPrint() const { return m_lastPrint; }
    const xbase::Cursor& lastPrintRows() const { return m_printRows; }

    // The rows a roster, sign-in sheet or label print gets (mrpt, mlbl), exposed for tests.
    Result<xbase::Cursor> rosterRows(int option);
    Result<xbase::Cursor> signInRows();
    Result<xbase::Cursor> labelRows(int lblno) const;

private:
    bool print(const std::string& layout, xbase::Cursor rows,
               std::vector<std::pair<std::string, xbase::Value>> values, bool label = false);
    std::vector<std::pair<std::string, xbase::Value>> yearValues() const;
    void replaceSet(xbase::Cursor set);
    void chooseRoster(int n);
    void chooseLabel(int n);
    void chooseSimple(int n);

    BrowseServices m_s;
    xbase::Cursor m_set;
    std::string m_title;
    ReportYears m_years;
    int m_thisYear;
    bool m_nextYear = false;
    Options m_options = Options::None;
    size_t m_row = 0;
    bool m_closed = false;
    GeneralSelection m_general;
    bool m_signInOpen = false;
    std::string m_signInHeader;
    std::string m_lastFolder;
    std::optional<PrintRequest> m_lastPrint;
    xbase::Cursor m_printRows;
};

}  // namespace go::members
