#pragma once
// The income search `insear` ("查詢作業") and the browse screens `ibrow1` / `ibrow2`
// ("收入帳資料瀏覽"), without windows. The search finds receipts of the income table by payer
// (anywhere in `company`, on whole characters), by membership number or by receipt number, within
// an optional date range, and ends in one of three outcomes: no row (ask whether to go on), one
// row (move the income screen to it), several rows (a browse screen over the result `temptst`).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/roc_date.h"
#include "forms/date_field.h"
#include "platform/ui/dialogs.h"

namespace go::income {

// One row of `temptst`: every field of an income row, as stored, and its record number `rec`.
struct IncomeHit {
    uint32_t rec = 0;
    std::map<std::string, std::string, std::less<>> values;
    const std::string& operator[](const std::string& field) const;
};

// The written, undeleted rows of the income table.
class IncomeRows {
public:
    virtual ~IncomeRows() = default;
    virtual std::vector<IncomeHit> incomeRows() const = 0;
};

enum class BrowseVariant { Full, Insurance };  // ibrow1, ibrow2

struct BrowseColumn {
    std::string header;  // UTF-8
    std::string field;
};
const std::vector<BrowseColumn>& browseColumns(BrowseVariant v);

// The browse screen: the result as it was at search time and the highlighted line.
class IncomeBrowse {
public:
    IncomeBrowse(std::vector<IncomeHit> rows, BrowseVariant variant)
        : m_rows(std::move(rows)), m_variant(variant) {}
    BrowseVariant variant() const { return m_variant; }
    const std::vector<IncomeHit>& rows() const { return m_rows; }
    const std::vector<BrowseColumn>& columns() const { return browseColumns(m_variant); }
    // The text of a cell (amounts with thousands separators).
    std::string cell(size_t row, size_t column) const;
    void highlight(size_t row) {
        if (row < m_rows.size()) m_current = row;
    }
    size_t highlighted() const { return m_current; }
    // "結束瀏覽": the record number the income screen moves to.
    uint32_t finish() const { return m_rows.empty() ? 0 : m_rows[m_current].rec; }

private:
    std::vector<IncomeHit> m_rows;
    BrowseVariant m_variant;
    size_t m_current = 0;
};

// Ascending by date, then by receipt number.
void orderHits(std::vector<IncomeHit>& hits);

class IncomeSearch {
public:
    IncomeSearch(const IncomeRows& rows, ui::Dialogs& dialogs, const data::Clock& clock,
                 std::string kind);

    // Fields: "company", "indx", "from", "to", "ino". Texts as shown (the dates in their form).
    void edit(const std::string& field, const std::string& text);
    // The focus leaves a field. False when the field refused its value (focus kept).
    bool leave(const std::string& field);
    void ok();      // "確定": the payer search
    void cancel();  // "取消"

    // State for the view.
    const std::string& text(const std::string& field) const;
    bool indxShown() const { return m_kind != "04"; }
    std::string payerCaption() const;  // UTF-8
    forms::DateForm dateForm() const { return m_form; }
    const std::string& focus() const { return m_focus; }
    bool closed() const { return m_closed; }
    // The outcome once closed: a record to move to, or a browse screen to open (or neither).
    std::optional<uint32_t> moveTo() const { return m_moveTo; }
    std::optional<IncomeBrowse>& browse() { return m_browse; }

private:
    enum class By { Payer, Number, Receipt };
    void run(By by);
    bool inRange(const std::string& date, const std::string& from, const std::string& to) const;
    std::string stored(const std::string& dateField) const;

    const IncomeRows& m_rows;
    ui::Dialogs& m_dialogs;
    std::string m_kind;
    forms::DateForm m_form;
    std::map<std::string, std::string> m_texts;
    std::string m_focus = "company";
    bool m_closed = false;
    std::optional<uint32_t> m_moveTo;
    std::optional<IncomeBrowse> m_browse;
};

}  // namespace go::income
