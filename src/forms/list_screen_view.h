#pragma once
// The view of a small list screen (phrase library, business categories): the list of rows, the
// labelled entry fields and the buttons, all drawn from a ListCycle after every event.

#include <QListWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/editing_view.h"
#include "forms/list_cycle.h"
#include "forms/list_field.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/screen_window.h"

class QPushButton;

namespace go::forms {

class ListScreenView : public ui::ScreenWindow, public EditingView {
    Q_OBJECT
public:
    // `buttons` in the order they stand; `keepAlive` holds the controller and its table.
    ListScreenView(QString id, QString caption, forms::ListCycle& cycle,
                   std::vector<ListField> fields, std::vector<forms::Button> buttons,
                   std::shared_ptr<void> keepAlive, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    ui::MaskedEntry* entry(const std::string& field) const { return m_entries.at(field); }
    QPushButton* button(forms::Button b) const { return m_buttons.at(b); }
    void redraw();

    EditHolder& editHolder() override { return m_cycle; }
    void showController() override {
        redraw();
        applyFocus();
    }

protected:
    // Enter in an entry field moves on.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void run(forms::Button b);
    void applyFocus();

    forms::ListCycle& m_cycle;
    std::shared_ptr<void> m_keepAlive;
    QListWidget* m_list = nullptr;
    std::map<std::string, ui::MaskedEntry*> m_entries;
    std::map<forms::Button, QPushButton*> m_buttons;
    bool m_redrawing = false;
};

}  // namespace go::forms
