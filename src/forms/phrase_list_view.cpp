/*
 * Shows the phrases as a one-column list that holds the focus while open. setPhrases() replaces
 * the rows, showFor() places the list beside a field, and losing the focus while visible hides it
 * and then emits left().
 */
#include "forms/phrase_list_view.h"

#include <QFocusEvent>

namespace go::forms {

PhraseListView::PhraseListView(QWidget* window)
    : ui::PickList(window), m_source({{"詞庫", 40, ui::CellAlign::Left}}, {}) {
    setObjectName("phrases");
    setFocusPolicy(Qt::StrongFocus);
    setSource(&m_source);
}

void PhraseListView::setPhrases(const std::vector<std::string>& phrasesBig5) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(phrasesBig5.size());
    for (const std::string& p : phrasesBig5) rows.push_back({p});
    m_source.setRows(std::move(rows));
    refresh();
}

void PhraseListView::showFor(QWidget* field) {
    showBeside(field, 10);
    setFocus();
}

void PhraseListView::focusOutEvent(QFocusEvent* e) {
    ui::PickList::focusOutEvent(e);
    if (isVisible()) {
        hide();
        emit left();
    }
}

}  // namespace go::forms
