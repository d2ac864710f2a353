#pragma once
// The phrase list widget of the working screens: a one-column pick list of the phrases, wide
// enough for a 40-byte phrase, shown beside the field that F5 was pressed in. Unlike the other
// pick lists it takes the focus; it hides itself when it loses it.

#include <string>
#include <vector>

#include "platform/ui/pick_list.h"
#include "platform/ui/table_source.h"

namespace go::forms {

class PhraseListView : public ui::PickList {
    Q_OBJECT
public:
    explicit PhraseListView(QWidget* window);

    void setPhrases(const std::vector<std::string>& phrasesBig5);
    // Shows the list beside `field` and gives it the focus.
    void showFor(QWidget* field);

signals:
    // The list lost the focus without a pick.
    void left();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    ui::VectorTableSource m_source;
};

}  // namespace go::forms
