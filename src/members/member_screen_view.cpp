/*
 * Shows the member screen and turns the user's input into calls on its controller. Clicks, picks
 * and keys go to MemberScreen, which holds the state; the view then redraws itself from that state
 * and puts the focus where the controller wants it. Pick lists and the phrase list are widgets of
 * this view, but whether they stay open is decided by the controller. Keyboard and focus events
 * arrive through eventFilter, where the fee panel gets the first look.
 */
#include "members/member_screen_view.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <utility>

#include "members/fee_year_panel_view.h"
#include "members/member_fields.h"
#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"

namespace go::members {

using forms::Button;

// The base class is built from *parts->screen before parts is moved into m_parts, and m_screen is
// then bound through m_parts. This relies on m_parts being declared before m_screen.
MemberScreenView::MemberScreenView(std::shared_ptr<MemberScreenParts> parts, QWidget* parent)
    : forms::RecordScreenView("member1", ui::fromUtf8("藥師公會-->會員資料維護作業"),
                              *parts->screen, parent),
      m_parts(std::move(parts)),
      m_screen(*m_parts->screen),
      m_categories({{"業別", 20, ui::CellAlign::Left}}, {}),
      m_routes({{"資格", 16, ui::CellAlign::Left}}, {}) {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(4);
    auto* left = new QVBoxLayout;
    left->addWidget(buildBasic());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buildPractice());
    right->addWidget(buildCertificates());
    right->addWidget(buildFees());
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    top->addLayout(columns);

    top->addWidget(buttonBar());
    m_changeQuery = new QPushButton(ui::fromUtf8(forms::buttonText("異動查詢", 'G')), this);
    m_reinstate = new QPushButton(ui::fromUtf8(forms::buttonText("復會", 'K')), this);
    addBarButton(m_changeQuery);
    addBarButton(m_reinstate);

    connect(m_changeQuery, &QPushButton::clicked, this, [this] {
        m_screen.changeQuery();
        after();
    });
    connect(m_reinstate, &QPushButton::clicked, this, [this] {
        m_screen.reinstate();
        after();
    });
    connect(button(Button::Search), &QPushButton::clicked, this, [this] {
        m_screen.search();
        after();
    });
    connect(button(Button::Print), &QPushButton::clicked, this, [this] {
        m_screen.print();
        after();
    });
    // Every button of the cycle may change what the extra widgets show.
    for (Button b : forms::allButtons()) {
        // Qt runs slots in the order they were connected, so for Search and Print this one follows
        // the handlers above and sees the state they leave.
        if (QPushButton* p = button(b))
            connect(p, &QPushButton::clicked, this, [this] { applyFocus(); });
    }

    // The row number picked is handed to the controller unchanged, so the list must keep the order
    // of categories(). The route list below depends on routes() in the same way.
    m_categoryList = ui::PickList::ofNames(this, m_categories, m_screen.categories());
    m_categoryList->setObjectName("categories");
    connect(m_categoryList, &ui::PickList::picked, this, [this](int row) {
        m_screen.pickCategory(row);
        after();
    });
    m_routeList = ui::PickList::ofNames(this, m_routes, MemberScreen::routes());
    connect(m_routeList, &ui::PickList::picked, this, [this](int row) {
        m_screen.pickRoute(row);
        after();
    });
    m_phraseList = new forms::PhraseListView(this);
    m_phraseList->setPhrases(m_screen.phraseList().phrases());
    connect(m_phraseList, &ui::PickList::picked, this, &MemberScreenView::pickedPhrase);
    // Esc in a list goes back to its field.
    connect(m_phraseList, &ui::PickList::dismissed, this, [this] {
        if (QWidget* w = focusTarget(m_screen.phraseList().field())) w->setFocus();
    });
    connect(m_categoryList, &ui::PickList::dismissed, this, [this] { entry("bsep")->setFocus(); });
    connect(m_routeList, &ui::PickList::dismissed, this, [this] { entry("grad1")->setFocus(); });
    connect(m_phraseList, &forms::PhraseListView::left, this, [this] {
        m_screen.phraseListLeft();
        redraw();
    });
    // The first redraw waits until the three lists exist, because redrawExtra uses their pointers
    // unchecked.
    redraw();
}

// Finds the field by comparing widgets, and gives an empty name for a widget that belongs to no
// entry field; eventFilter relies on that to pass such events on.
std::string MemberScreenView::fieldOf(QObject* watched) const {
    for (const MemberField& f : memberEntryFields())
        if (fieldWidget(f.name) == watched) return f.name;
    return {};
}

ui::PickList* MemberScreenView::pickListOf(const std::string& field) const {
    if (field == "bsep") return m_categoryList;
    if (field == "grad1") return m_routeList;
    return nullptr;
}

QWidget* MemberScreenView::focusTarget(const std::string& target) const {
    return target == "year" ? m_year : forms::RecordScreenView::focusTarget(target);
}

// The target "phrases" means the phrase list, which opens at the widget of the field it serves.
// The answer is true even if that field has no widget, since the target is still not a field name.
bool MemberScreenView::applyOwnFocus(const std::string& target) {
    if (target != "phrases") return false;
    if (QWidget* w = focusTarget(m_screen.phraseList().field())) m_phraseList->showFor(w);
    return true;
}

// The field name is copied first, as picking may change the list's state. The redraw comes before
// the caret is set, so that the caret lands in the text that already contains the phrase. A memo
// takes the caret as a stored position, a plain entry as a cursor position.
void MemberScreenView::pickedPhrase(int row) {
    const std::string field = m_screen.phraseList().field();
    m_screen.pickPhrase(row);
    m_phraseList->hide();
    redraw();
    if (ui::MemoEntry* m = memo(field)) {
        m->setFocus();
        m->setStoredCaret(m_screen.caretAfterPhrase());
    } else if (ui::MaskedEntry* e = entry(field)) {
        e->setFocus();
        e->setCursorPosition(static_cast<int>(m_screen.caretAfterPhrase()));
    }
}

void MemberScreenView::redrawExtra() {
    const bool editing = m_screen.mode() == forms::Mode::Edit;
    m_representative->setChecked(m_screen.flag("oname2"));
    m_representative->setEnabled(m_screen.representativeEnabled());
    m_withdrawn->setVisible(m_screen.delFlagShown());
    m_withdrawn->setChecked(m_screen.flag("del_flag"));
    m_withdrawn->setEnabled(m_screen.delFlagEnabled());
    m_withdrawn->setStyleSheet(m_screen.delFlagRed() ? QStringLiteral("color: red;")
                                                     : QStringLiteral("color: green;"));
    m_withdrawal->setVisible(m_screen.withdrawalShown());
    m_reinstate->setVisible(m_screen.reinstateVisible());
    m_reinstate->setEnabled(m_screen.reinstateEnabled());
    m_changeQuery->setEnabled(m_screen.changeQueryEnabled());
    if (ui::MaskedEntry* route = entry("grad1"))
        route->setVisible(m_screen.qualificationRouteShown());

    const auto& years = m_screen.feeYears();
    // The selection is read before clear() drops it, then clamped to the new length. With five
    // years and row 4 selected, removing one leaves rows 0 to 3 and selects row 3; with nothing
    // selected, -1 becomes row 0. An empty list is skipped, as the upper bound would then be -1,
    // below the lower one, which std::clamp does not allow.
    const int selected = m_fees->currentRow();
    m_fees->clear();
    for (const FeeYear& y : years) m_fees->addItem(ui::fromBig5(text::trim(y.year)));
    if (!years.empty()) m_fees->setCurrentRow(std::clamp(selected, 0, m_fees->count() - 1));
    m_year->setStoredValue(m_screen.yearText());
    m_year->setEnabled(m_screen.yearEnabled());

    // The list shows in edit mode only. One that is already open is left alone, so a redraw
    // doesn't place it again.
    if (m_screen.categoryListShown() && editing) {
        if (!m_categoryList->isVisible()) m_categoryList->showBeside(entry("bsep"));
    } else {
        m_categoryList->hide();
    }
    if (m_screen.routeListShown() && editing) {
        if (!m_routeList->isVisible()) m_routeList->showBeside(entry("grad1"), 4);
    } else {
        m_routeList->hide();
    }
    // Redrawing can close the phrase list but not open it; opening is done by applyOwnFocus.
    if (!m_screen.phraseList().visible()) m_phraseList->hide();
}

bool MemberScreenView::eventFilter(QObject* watched, QEvent* e) {
    // The fee panel may consume the event, send it straight to the base class, or disown it; only
    // a disowned event is looked up among the entry fields.
    switch (feePanelEvent(
        m_screen, watched, e, m_year, m_fees, [this] { redraw(); }, [this] { applyFocus(); })) {
        case FeePanelEvent::Taken:
            return true;
        case FeePanelEvent::PassOn:
            return forms::RecordScreenView::eventFilter(watched, e);
        case FeePanelEvent::NotThePanel:
            break;
    }
    const std::string field = fieldOf(watched);
    if (!field.empty()) {
        if (e->type() == QEvent::FocusIn) {
            // The controller learns of the focus before the redraw, so a pick list it opens for
            // this field appears at once.
            m_screen.focusEntered(field);
            redraw();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // F5 passes the caret on, so that the controller knows where in the text the user
            // stood. A memo reports it as a stored position.
            size_t caret = 0;
            if (ui::MemoEntry* m = memo(field))
                caret = m->storedCaret();
            else if (ui::MaskedEntry* en = entry(field))
                caret = static_cast<size_t>(en->cursorPosition());
            switch (k->key()) {
                case Qt::Key_F2:
                case Qt::Key_F3:
                    // Returning true after F2, F3 or F5 keeps the key from the widget and from the
                    // base class.
                    m_screen.key(field, k->key() == Qt::Key_F2 ? MemberKey::F2 : MemberKey::F3);
                    after();
                    return true;
                case Qt::Key_F5:
                    m_screen.key(field, MemberKey::F5, caret);
                    after();
                    return true;
                case Qt::Key_Down:
                    // Down takes the keyboard into the pick list shown beside the field, where
                    // the arrows, Enter and type-ahead work.
                    if (ui::PickList* list = pickListOf(field); list && list->isVisible()) {
                        list->setFocus(Qt::TabFocusReason);
                        // A list without a current row starts at its first one, so the keyboard
                        // has a row to work from. If no list is visible, Down goes on to the base
                        // class.
                        if (list->currentRow() < 0) list->setCurrentRow(0);
                        return true;
                    }
                    break;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    if (!memo(field)) {  // Enter in a memo starts a new line
                        // Enter is reported to the controller but not consumed, so the base class
                        // still handles it afterwards.
                        m_screen.key(field, MemberKey::Enter);
                        redraw();
                    }
                    break;
                default:
                    break;
            }
        }
    }
    return forms::RecordScreenView::eventFilter(watched, e);
}

}  // namespace go::members
