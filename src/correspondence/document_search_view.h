#pragma once
// The search dialog "查詢作業" of a register, modal and without a close box, drawn from a
// DocumentSearch after each event; it closes when the search says it is over.

#include <map>
#include <string>
#include <vector>

#include "correspondence/document_search.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/modal_dialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace go::correspondence {

class DocumentSearchView : public ui::ModalDialog {
    Q_OBJECT
public:
    DocumentSearchView(DocumentSearch& search, QWidget* parent = nullptr);

    ui::MaskedEntry* field(const std::string& name) const { return m_fields.at(name); }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }
    QRadioButton* option(int dept) const { return m_options.at(static_cast<size_t>(dept - 1)); }
    // Leaving a field as the focus would, for tests and pictures.
    void leaveField(const std::string& name);
    void redraw();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void after();

    DocumentSearch& m_search;
    std::map<std::string, ui::MaskedEntry*> m_fields;
    std::vector<QRadioButton*> m_options;
    QLabel* m_digit = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_redrawing = false;
};

}  // namespace go::correspondence
