#pragma once
// The member search msear1 ("查詢作業", modal): the criteria as Big5 bytes, the fee-status option
// with its captions from the report years, the withdrawal-month field shown only for withdrawn
// members, the focus target, and one method per user event. 確定 selects through
// member_search.h and ends in one of three ways: nothing found (ask to go on), one member (the
// member screen moves to it) or several (the browse opens on the set). Qt-free.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "members/member_search.h"
#include "platform/ui/dialogs.h"

namespace go::members {

// Where the search and the change query read members, fee years and the change log: the
// written, undeleted rows of the tables the member screen has open.
class MemberSource {
public:
    virtual ~MemberSource() = default;
    virtual std::vector<MemberRow> members() const = 0;
    virtual std::vector<FeeRow> fees() const = 0;
    virtual std::vector<ChangeLogRow> changeLog() const = 0;
};

// The report years tyear1..tyear3 that the search and the browse hand on.
struct ReportYears {
    int tyear1 = 0, tyear2 = 0, tyear3 = 0;
    static ReportYears from(int rocYear) { return {rocYear, rocYear - 1, rocYear - 2}; }
    bool operator==(const ReportYears&) const = default;
};

// What the search hands to the screens around it when it closes.
struct SearchHandOff {
    std::function<void(uint32_t recno)> moveMember;             // one member found
    std::function<void(SearchResult, ReportYears)> openBrowse;  // several found
};

class MemberSearchScreen {
public:
    enum class Field {
        fromNumber,
        toNumber,
        name,
        addr,
        id,
        grad,
        bname,
        bsep,
        baddr,
        oname1,
        bidno,
        month
    };

    // `today` gives the report years (its ROC year) and the month mask (its Gregorian year);
    // `categories` are the business-category names of the 業別 pick list, ordered by code (Big5).
    MemberSearchScreen(const MemberSource& source, ui::Dialogs& dialogs, SearchHandOff handOff,
                       int gregorianYear, std::vector<std::string> categories = {});

    static constexpr const char* kCaption = "查詢作業";

    // Typing: the value of a field as it now stands (Big5). 身分證 and 畢業學校 keep ASCII
    // letters upper case.
    void setText(Field f, std::string bytes);
    const std::string& text(Field f) const;
    void setRepresentatives(bool on) { m_c.representatives = on; }
    void setMale(bool on) { m_c.male = on; }
    void setFemale(bool on) { m_c.female = on; }
    // 查詢一般資料 / 查詢退會資料.
    void chooseWithdrawn(bool withdrawn);
    void chooseStatus(FeeStatus s) { m_c.status = s; }
    // Leaving a field; leaving the second number runs the search when the first is filled in and
    // the second is empty or equal to it.
    void leave(Field f);
    // The focus reached a field: 業別 shows its category pick list, any other field hides it.
    void enter(Field f);
    // Enter in 業別 closes its pick list and keeps what was typed.
    void enterKey(Field f);
    // A category chosen from the pick list: 業別 takes its name and the focus moves on.
    void pickCategory(int index);
    void confirm();  // 確定
    void cancel();   // 取消

    const SearchCriteria& criteria() const { return m_c; }
    const ReportYears& years() const { return m_years; }
    // The five fee-status captions in their order (UTF-8).
    std::vector<std::string> statusCaptions() const;
    // "99/99" before 2011, "999/99" from 2011.
    const std::string& monthMask() const { return m_monthMask; }
    bool monthVisible() const { return m_c.withdrawn; }
    Field focus() const { return m_focus; }
    bool closed() const { return m_closed; }
    const std::vector<std::string>& categories() const { return m_categories; }
    bool categoryListShown() const { return m_categoryList; }
    // Field widths in bytes (the entry masks' lengths).
    static size_t width(Field f);

private:
    std::string& slot(Field f);

    const MemberSource& m_source;
    ui::Dialogs& m_dialogs;
    SearchHandOff m_handOff;
    SearchCriteria m_c;
    ReportYears m_years;
    std::string m_monthMask;
    std::vector<std::string> m_categories;
    Field m_focus = Field::fromNumber;
    bool m_categoryList = false;
    bool m_closed = false;
};

}  // namespace go::members
