#pragma once
// The member screen `member1` ("藥師公會-->會員資料維護作業"): one member at a time in the groups
// 基本資料, 執業情形, 證照 and 繳費狀況, in membership-number order, on the record-screen cycle.
// Beyond the cycle it forms and checks membership numbers, logs changes of the practice data,
// marks members withdrawn and reinstates them (a copy under the next number), keeps the paid
// fee years (written at once, in every state), and drives the entry aids: the category and
// qualification-route pick lists, the school keys F2/F3 and the phrase list on F5.
//
// Focus targets beyond field names: "append", "save", "year" (the new paid year), "phrases".
// Paid years typed for a new member (or a reinstated copy) follow the number it is saved under,
// and are removed again when it is cancelled. A new member is never preset with a number that
// still has paid years, and taking such a number over is asked first.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/phrase_list.h"
#include "forms/record_cycle.h"
#include "members/fee_years.h"
#include "members/member_result_set.h"
#include "members/member_store.h"

namespace go::members {

enum class MemberKey { F2, F3, F5, Enter };

struct MemberScreenSetup {
    std::string associationName;          // Big5: the current association's name (tst1)
    std::vector<std::string> categories;  // bsep names ordered by code
    std::vector<std::string> phrases;     // rows of sentence
};

// What 列印 hands to the browse screen.
struct PrintJob {
    xbase::Cursor set;  // temptst
    std::string title;  // UTF-8
    int tyear1 = 0, tyear2 = 0, tyear3 = 0;
};

// Where 查詢, 異動查詢 and 列印 lead; while one is unset its button says it is not there yet.
struct MemberScreenLinks {
    std::function<void()> search, changeQuery;
    std::function<void(PrintJob&)> print;
};

class MemberScreen final : public forms::RecordCycle {
public:
    MemberScreen(forms::MainTable& table, MemberStore& store, ui::Dialogs& dialogs,
                 const data::Clock& clock, MemberScreenSetup setup);

    // Buttons beyond the cycle.
    void reinstate();    // 復會
    void changeQuery();  // 異動查詢
    void search();       // 查詢
    void print();        // 列印

    // Check boxes.
    void tickWithdrawn(bool on);      // 退會, while modifying
    void setRepresentative(bool on);  // 會員代表, while adding or modifying

    // The focus reached an entry field (shows or hides the pick lists).
    void focusEntered(const std::string& field);
    // A key in a field; `caret` is the caret as an index of the shown text (for F5).
    void key(const std::string& field, MemberKey k, size_t caret = 0);

    // Fee-year panel.
    void editYear(const std::string& typed);
    void leaveYear();
    // Del on fee year `index` of feeYears().
    void deleteYear(int index);

    // Pick lists.
    void pickCategory(int index);
    void pickRoute(int index);
    void pickPhrase(int index);
    void phraseListLeft();

    // State for the view.
    bool isModifying() const { return mode() == forms::Mode::Edit && !isNewRow(); }
    bool isAdding() const { return mode() == forms::Mode::Edit && isNewRow(); }
    const std::vector<FeeYear>& feeYears() const { return m_feeYears; }
    const std::string& yearText() const { return m_year; }
    bool yearEnabled() const { return true; }
    bool flag(const std::string& field) const;  // del_flag, oname2
    bool delFlagShown() const;
    bool delFlagEnabled() const { return isModifying(); }
    bool withdrawalShown() const;
    bool delFlagRed() const { return flag("del_flag"); }
    bool representativeEnabled() const { return mode() == forms::Mode::Edit; }
    bool reinstateVisible() const;
    bool reinstateEnabled() const { return reinstateVisible(); }
    bool changeQueryEnabled() const { return mode() == forms::Mode::Browse; }
    bool qualificationRouteShown() const { return m_routeShown; }
    bool categoryListShown() const { return m_categoryList; }
    bool routeListShown() const { return m_routeList; }
    const std::vector<std::string>& categories() const { return m_setup.categories; }
    static const std::vector<std::string>& routes();  // Big5
    const forms::PhraseList& phraseList() const { return m_phrases; }
    // The caret of the field after a phrase was typed into it.
    size_t caretAfterPhrase() const { return m_caretAfterPhrase; }
    // The mask the field has in the current state.
    std::string maskOf(const std::string& field) const;
    bool modifyFlag() const { return m_modifyFlag; }
    const std::optional<PrintJob>& lastPrint() const { return m_lastPrint; }
    void setLinks(MemberScreenLinks links) { m_links = std::move(links); }

protected:
    void fillDefaults() override;
    void startModify() override;
    bool leaveField(const std::string& field) override;
    void beforeWrite() override;
    void afterWrite() override;
    void cancelled() override;
    void rowShown() override;

private:
    void reloadFees();
    // False when the identity number fails its check and the user does not pass the warning.
    bool identityNumberPasses(const std::string& id);
    // False when `number` still has paid years of no member and the user refuses to take them.
    bool takesOverPaidYears(const std::string& number);
    // Moves the years written for the new row under `number`.
    void movePendingFees(const std::string& number);
    void hideLists();
    void notYet(const char* what);

    MemberStore& m_store;
    MemberScreenSetup m_setup;
    bool m_routeShown = false;
    bool m_modifyFlag = false;
    ChangeLogRow m_before;      // practice data remembered by 修改
    std::string m_savedNumber;  // the number of the member being modified
    std::optional<MemberValues> m_reinstateCopy;
    std::vector<uint32_t> m_newMemberFees;
    std::vector<FeeYear> m_feeYears;
    std::string m_year;
    bool m_categoryList = false;
    bool m_routeList = false;
    forms::PhraseList m_phrases;
    size_t m_caretAfterPhrase = 0;
    std::optional<PrintJob> m_lastPrint;
    MemberScreenLinks m_links;
};

}  // namespace go::members
