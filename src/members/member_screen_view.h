#pragma once
// The view of the member screen `member1`: the groups 基本資料, 執業情形, 證照 and 繳費狀況 with
// the withdrawal fields, the cycle's button bar with 異動查詢 and 復會, the category and
// qualification-route pick lists and the phrase list. Everything it shows comes from the
// MemberScreen after each event; the keys F2, F3, F5, Enter and Del go to the controller.

#include <QPointer>
#include <memory>
#include <string>

#include "forms/phrase_list_view.h"
#include "forms/record_screen_view.h"
#include "members/member_screen_parts.h"
#include "platform/ui/pick_list.h"
#include "platform/ui/table_source.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace go::members {

class MemberScreenView : public forms::RecordScreenView {
    Q_OBJECT
public:
    explicit MemberScreenView(std::shared_ptr<MemberScreenParts> parts, QWidget* parent = nullptr);

    MemberScreen& controller() { return m_screen; }
    QCheckBox* withdrawnBox() const { return m_withdrawn; }
    QCheckBox* representativeBox() const { return m_representative; }
    QWidget* withdrawalGroup() const { return m_withdrawal; }
    QListWidget* feeList() const { return m_fees; }
    ui::MaskedEntry* yearEntry() const { return m_year; }
    ui::MemoEntry* remarks() const { return memo("mem1"); }
    QPushButton* reinstateButton() const { return m_reinstate; }
    QPushButton* changeQueryButton() const { return m_changeQuery; }
    ui::MaskedEntry* routeEntry() const { return entry("grad1"); }
    ui::PickList* categoryList() const { return m_categoryList; }
    ui::PickList* routeList() const { return m_routeList; }
    forms::PhraseListView* phraseList() const { return m_phraseList; }

protected:
    void redrawExtra() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildBasic();
    QWidget* buildPractice();
    QWidget* buildCertificates();
    QWidget* buildFees();
    ui::MaskedEntry* addEntry(QWidget* group, const std::string& field);
    std::string fieldOf(QObject* watched) const;
    QWidget* focusTarget(const std::string& target) const override;
    bool applyOwnFocus(const std::string& target) override;
    // The pick list that serves `field`, or nullptr.
    ui::PickList* pickListOf(const std::string& field) const;
    void pickedPhrase(int row);

    std::shared_ptr<MemberScreenParts> m_parts;
    MemberScreen& m_screen;
    QCheckBox* m_withdrawn = nullptr;
    QCheckBox* m_representative = nullptr;
    QWidget* m_withdrawal = nullptr;
    QListWidget* m_fees = nullptr;
    ui::MaskedEntry* m_year = nullptr;
    QPushButton* m_reinstate = nullptr;
    QPushButton* m_changeQuery = nullptr;
    ui::VectorTableSource m_categories;
    ui::VectorTableSource m_routes;
    ui::PickList* m_categoryList = nullptr;
    ui::PickList* m_routeList = nullptr;
    forms::PhraseListView* m_phraseList = nullptr;
};

}  // namespace go::members
