#pragma once
// The view of the registers docu_in and docu_out: the fields with their captions, the category
// options with the category digit, the kind list, the phrase list, the attach and open buttons
// beside the four attachment names and the cycle's button bar. "查詢" runs the search dialog
// modally and, after several hits, opens the browse. Everything shown comes from the
// DocumentScreen after each event.

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "correspondence/document_screen_parts.h"
#include "forms/phrase_list_view.h"
#include "forms/record_screen_view.h"
#include "platform/ui/pick_list.h"
#include "platform/ui/table_source.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace go::correspondence {

class DocumentScreenView : public forms::RecordScreenView {
    Q_OBJECT
public:
    explicit DocumentScreenView(std::shared_ptr<DocumentScreenParts> parts,
                                QWidget* parent = nullptr);

    DocumentScreen& controller() { return m_screen; }
    QRadioButton* option(int k) const { return m_options[static_cast<size_t>(k - 1)]; }
    QPushButton* attachButton(int k) const { return m_attach[static_cast<size_t>(k - 1)]; }
    QPushButton* openButton(int k) const { return m_open[static_cast<size_t>(k - 1)]; }
    ui::PickList* kindList() const { return m_kindList; }
    // The browse opened by the last search, while it is open.
    QWidget* openBrowse() const { return m_browseView; }
    // Runs the search dialog; `drive` (tests, pictures) acts on it instead of the user.
    void runSearch(const std::function<void(QWidget& dialog)>& drive = {});

protected:
    void redrawExtra() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildFields();
    QWidget* buildCategories();
    QWidget* buildAttachments();
    ui::MaskedEntry* addEntry(QWidget* parent, const std::string& field);
    std::string fieldOf(QObject* watched) const;
    bool applyOwnFocus(const std::string& target) override;
    void showBrowse();

    std::shared_ptr<DocumentScreenParts> m_parts;
    DocumentScreen& m_screen;
    QWidget* m_categories = nullptr;
    std::vector<QRadioButton*> m_options;
    std::vector<QPushButton*> m_attach;
    std::vector<QPushButton*> m_open;
    ui::VectorTableSource m_kinds;
    ui::PickList* m_kindList = nullptr;
    forms::PhraseListView* m_phraseList = nullptr;
    QPointer<QWidget> m_browseView;
};

}  // namespace go::correspondence
