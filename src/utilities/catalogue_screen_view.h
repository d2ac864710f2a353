#pragma once
// The view of the catalogue screen `citem`: the kind list, the association list, the kind's code
// and name (read-only), the association's name and four hot-key amounts, and the list buttons.

#include <map>
#include <memory>

#include "forms/editing_view.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/screen_window.h"
#include "utilities/catalogue_screen.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace go::utilities {

class CatalogueScreenView : public ui::ScreenWindow, public forms::EditingView {
    Q_OBJECT
public:
    // The view does not own the controller's tables; `keepAlive` is released with the view.
    CatalogueScreenView(CatalogueScreen& screen, std::shared_ptr<void> keepAlive,
                        QWidget* parent = nullptr);

    void redraw();
    forms::EditHolder& editHolder() override { return m_screen; }
    void showController() override {
        redraw();
        focusFromController();
    }
    QTableWidget* kindList() const { return m_kinds; }
    QListWidget* associationList() const { return m_associations; }
    ui::MaskedEntry* entry(const std::string& field) const { return m_entries.at(field); }
    QPushButton* button(forms::Button b) const { return m_buttons.at(b); }

protected:
    // Enter in an entry field moves on.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void run(forms::Button b);
    void focusFromController();

    CatalogueScreen& m_screen;
    std::shared_ptr<void> m_keepAlive;
    QTableWidget* m_kinds = nullptr;
    QListWidget* m_associations = nullptr;
    QLabel* m_kindNo = nullptr;
    QLabel* m_kindName = nullptr;
    std::map<std::string, ui::MaskedEntry*> m_entries;
    std::map<forms::Button, QPushButton*> m_buttons;
    bool m_redrawing = false;
};

}  // namespace go::utilities
