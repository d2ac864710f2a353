#pragma once
// The view of the income screen `income_m`: the receipt's fields, the amounts in their panel and
// the insurance premiums in theirs, the subtotal, the fee-year panel "年度繳費狀況", the hot-key
// legend and the cycle's button bar, with the member pick list beside the membership-number and
// payer fields. Everything it shows comes from the IncomeScreen after each event; the keys F2-F5,
// Enter, Tab, the arrows and Del go to the controller. "查詢" opens the search and, for several
// hits, a browse screen.

#include <QPointer>
#include <memory>
#include <string>

#include "forms/record_screen_view.h"
#include "income/income_screen_parts.h"
#include "platform/ui/pick_list.h"
#include "platform/ui/table_source.h"

class QGroupBox;
class QMdiArea;
class QLabel;
class QListWidget;

namespace go::income {

// The work area a screen stands in, or nullptr.
QMdiArea* areaOf(QWidget* w);

// The pick list's rows as a grid shows them: number, name, address in number order, name,
// number, address in name order.
class PickSource final : public ui::TableSource {
public:
    explicit PickSource(const IncomeScreen& screen) : m_screen(screen) {}
    int columnCount() const override { return 3; }
    ui::ColumnInfo column(int index) const override;
    int rowCount() const override;
    std::string cell(int row, int column) const override;

private:
    const IncomeScreen& m_screen;
};

class IncomeScreenView : public forms::RecordScreenView {
    Q_OBJECT
public:
    explicit IncomeScreenView(std::shared_ptr<IncomeScreenParts> parts, QWidget* parent = nullptr);

    IncomeScreen& controller() { return m_screen; }
    const std::shared_ptr<IncomeScreenParts>& parts() const { return m_parts; }
    ui::PickList* pickList() const { return m_pickList; }
    QListWidget* feeList() const { return m_fees; }
    ui::MaskedEntry* yearEntry() const { return m_year; }
    QWidget* feePanel() const { return m_feePanel; }
    QWidget* insurancePanel() const { return m_insurance; }
    // Opens the search screen (modal) and acts on its outcome.
    void search();
    // Acts on the outcome of a closed search: moves to its one receipt or opens a browse screen
    // (returned, or nullptr).
    ui::ScreenWindow* actOn(IncomeSearch& search);
    // A search over this screen's table and association.
    IncomeSearch newSearch() const;

protected:
    void redrawExtra() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildReceipt();
    QWidget* buildAmounts();
    QWidget* buildInsurance();
    QWidget* buildFees();
    QWidget* buildLegend();
    ui::MaskedEntry* addEntry(const std::string& field, QWidget* parent);
    QLabel* caption(const std::string& field, QWidget* parent);
    std::string fieldOf(QObject* watched) const;
    QWidget* focusTarget(const std::string& target) const override;
    void amountsEdited();
    void drawPick();

    std::shared_ptr<IncomeScreenParts> m_parts;
    IncomeScreen& m_screen;
    PickSource m_pickSource;
    ui::PickList* m_pickList = nullptr;
    QListWidget* m_fees = nullptr;
    ui::MaskedEntry* m_year = nullptr;
    QWidget* m_feePanel = nullptr;
    QWidget* m_insurance = nullptr;
    QWidget* m_legend = nullptr;
    QLabel* m_payerCaption = nullptr;
    std::map<std::string, QLabel*> m_captions;
    std::string m_pickField;  // the field the list was last drawn for
};

}  // namespace go::income
