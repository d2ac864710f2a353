#pragma once
// The search dialogs disear (incoming) and dosear_m (outgoing), captioned "查詢作業": number,
// agency, date range and, incoming only, the category. Leaving the number field with a number
// runs the number search; "確定" runs the general search. A search ends with no hit (a question
// whose Yes keeps the dialog open), one hit (the register is to move to it) or several (the
// browse is to open over `temptst`).
//
// Field names: "no", "name", "date1", "date2"; the focus may also be "確定".

#include <optional>
#include <string>

#include "correspondence/document_query.h"
#include "data/roc_date.h"
#include "forms/date_field.h"
#include "platform/ui/dialogs.h"

namespace go::correspondence {

class DocumentSearch {
public:
    DocumentSearch(Register reg, DocumentRows rows, ui::Dialogs& dialogs, const data::Clock& clock);

    Register reg() const { return m_reg; }
    // Texts as shown (Big5), typing into them, leaving them.
    std::string value(const std::string& field) const;
    void edit(const std::string& field, const std::string& big5);
    // False when the field refused its value and keeps the focus.
    bool leave(const std::string& field);
    // The category options 1 to 3 (incoming).
    void pickCategory(int dept);
    int category() const { return m_dept; }
    void confirm();  // 確定
    void cancel();   // 取消

    forms::DateForm dateForm() const { return m_form; }
    const std::string& focus() const { return m_focus; }
    bool closed() const { return m_closed; }
    // After a search that closed the dialog: the row to move to, or the hits to browse.
    std::optional<uint32_t> moveTo() const { return m_moveTo; }
    std::optional<xbase::Cursor>& hits() { return m_hits; }

private:
    void end(const std::vector<size_t>& hits, bool withYear);
    std::string storedDate(const std::string& field) const;

    Register m_reg;
    DocumentRows m_rows;
    ui::Dialogs& m_dialogs;
    forms::DateForm m_form;
    std::string m_no, m_name, m_date1, m_date2;
    int m_dept = 1;
    std::string m_focus = "no";
    bool m_closed = false;
    std::optional<uint32_t> m_moveTo;
    std::optional<xbase::Cursor> m_hits;
};

}  // namespace go::correspondence
