#include "members/member_screen_view.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

#include "members/member_fields.h"
#include "platform/text/big5_text.h"
#include "platform/ui/clipboard_menu.h"
#include "platform/ui/qt_text.h"

namespace go::members {
namespace {

using forms::Button;

QLabel* label(QWidget* parent, std::string_view utf8) {
    return new QLabel(ui::fromUtf8(utf8), parent);
}

// The caption of a member field, as the field table gives it.
const std::string& captionOf(const std::string& field) {
    return findMemberField(field)->caption;
}

QLabel* captionLabel(QWidget* parent, const std::string& field) {
    return label(parent, captionOf(field));
}

}  // namespace

MemberScreenView::MemberScreenView(std::shared_ptr<MemberScreenParts> parts, QWidget* parent)
    : forms::RecordScreenView("member1", ui::fromUtf8("藥師公會-->會員資料維護作業"),
                              *parts->screen, parent),
      m_parts(std::move(parts)),
      m_screen(*m_parts->screen),
      m_categories({{"業別", 20, ui::CellAlign::Left}}, {}),
      m_routes({{"資格", 16, ui::CellAlign::Left}}, {}) {
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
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

    auto* bar = new QHBoxLayout;
    bar->addWidget(buttonBar());
    m_changeQuery = new QPushButton(ui::fromUtf8("異動查詢"), this);
    m_reinstate = new QPushButton(ui::fromUtf8("復會"), this);
    for (QPushButton* b : {m_changeQuery, m_reinstate}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    top->addLayout(bar);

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
        if (QPushButton* p = button(b))
            connect(p, &QPushButton::clicked, this, [this] { applyMyFocus(); });
    }

    m_categoryList = new ui::PickList(this);
    std::vector<std::vector<std::string>> names;
    for (const std::string& c : m_screen.categories()) names.push_back({c});
    m_categories.setRows(std::move(names));
    m_categoryList->setSource(&m_categories);
    connect(m_categoryList, &ui::PickList::picked, this, [this](int row) {
        m_screen.pickCategory(row);
        after();
    });
    m_routeList = new ui::PickList(this);
    std::vector<std::vector<std::string>> routes;
    for (const std::string& r : MemberScreen::routes()) routes.push_back({r});
    m_routes.setRows(std::move(routes));
    m_routeList->setSource(&m_routes);
    connect(m_routeList, &ui::PickList::picked, this, [this](int row) {
        m_screen.pickRoute(row);
        after();
    });
    m_phraseList = new forms::PhraseListView(this);
    m_phraseList->setPhrases(m_screen.phraseList().phrases());
    connect(m_phraseList, &ui::PickList::picked, this, &MemberScreenView::pickedPhrase);
    connect(m_phraseList, &forms::PhraseListView::left, this, [this] {
        m_screen.phraseListLeft();
        redraw();
    });
    redraw();
}

ui::MaskedEntry* MemberScreenView::addEntry(QWidget* group, const std::string& field) {
    const MemberField* f = findMemberField(field);
    auto* e = new ui::MaskedEntry(ui::EntryMask(f->mask), group);
    e->setObjectName(QString::fromStdString(field));
    e->setInputMethodOn(f->chinese);
    e->setMinimumWidth(e->sizeHint().width());
    if (offersClipboardMenu(field)) ui::attachClipboardMenu(e);
    bindField(field, e);
    return e;
}

QWidget* MemberScreenView::buildBasic() {
    auto* g = new QGroupBox(ui::fromUtf8("基本資料"), this);
    auto* grid = new QGridLayout(g);
    int row = 0;
    auto pair = [&](const char* a, const char* b) {
        grid->addWidget(captionLabel(g, a), row, 0);
        grid->addWidget(addEntry(g, a), row, 1);
        if (b != nullptr) {
            grid->addWidget(captionLabel(g, b), row, 2);
            grid->addWidget(addEntry(g, b), row, 3);
        }
        ++row;
    };
    auto wide = [&](const char* a) {
        grid->addWidget(captionLabel(g, a), row, 0);
        grid->addWidget(addEntry(g, a), row, 1, 1, 3);
        ++row;
    };
    pair("indx", "name");
    pair("inday", "birday");
    pair("id", "oname1");
    wide("addr");
    pair("htel", "fax");
    wide("idaddr");
    wide("email");
    pair("cellphone", nullptr);
    m_representative = new QCheckBox(ui::fromUtf8("會員代表"), g);
    grid->addWidget(m_representative, row - 1, 2, 1, 2);
    connect(m_representative, &QCheckBox::clicked, this, [this](bool on) {
        m_screen.setRepresentative(on);
        redraw();
    });
    grid->addWidget(captionLabel(g, "mem1"), row, 0, Qt::AlignTop);
    auto* remarks = new ui::MemoEntry(g);
    remarks->setObjectName("mem1");
    remarks->setMinimumHeight(90);
    bindMemo("mem1", remarks);
    grid->addWidget(remarks, row, 1, 1, 3);
    ++row;

    m_withdrawn = new QCheckBox(ui::fromUtf8("退會"), g);
    grid->addWidget(m_withdrawn, row, 0);
    connect(m_withdrawn, &QCheckBox::clicked, this, [this](bool on) {
        m_screen.tickWithdrawn(on);
        redraw();
    });
    m_withdrawal = new QWidget(g);
    auto* w = new QHBoxLayout(m_withdrawal);
    w->setContentsMargins(0, 0, 0, 0);
    for (const char* field : {"del_reason", "del_date"}) {
        w->addWidget(captionLabel(m_withdrawal, field));
        w->addWidget(addEntry(m_withdrawal, field));
    }
    w->addStretch();
    grid->addWidget(m_withdrawal, row, 1, 1, 3);
    ++row;
    return g;
}

QWidget* MemberScreenView::buildPractice() {
    auto* g = new QGroupBox(ui::fromUtf8("執業情形"), this);
    auto* grid = new QGridLayout(g);
    int row = 0;
    // The short entries stand at the left of their column, the long ones fill it.
    for (const auto& [field, align] :
         {std::pair{"bname", Qt::Alignment()}, std::pair{"bsep", Qt::Alignment(Qt::AlignLeft)},
          std::pair{"baddr", Qt::Alignment()}, std::pair{"otel", Qt::Alignment(Qt::AlignLeft)}}) {
        grid->addWidget(captionLabel(g, field), row, 0);
        grid->addWidget(addEntry(g, field), row, 1, align);
        ++row;
    }
    return g;
}

QWidget* MemberScreenView::buildCertificates() {
    auto* g = new QGroupBox(ui::fromUtf8("證照"), this);
    auto* grid = new QGridLayout(g);
    grid->addWidget(captionLabel(g, "ofidno"), 0, 0);
    grid->addWidget(addEntry(g, "ofidno"), 0, 1);
    grid->addWidget(captionLabel(g, "ofiday"), 0, 4);
    grid->addWidget(addEntry(g, "ofiday"), 0, 5);
    grid->addWidget(captionLabel(g, "grad"), 1, 0);
    grid->addWidget(addEntry(g, "grad"), 1, 1, 1, 3);
    grid->addWidget(addEntry(g, "grad1"), 1, 4, 1, 2);
    int row = 2;
    // A certificate reads "<word>字<number>號", then its date.
    for (const auto& [word, number, date] :
         {std::tuple{"gridna", "gridno", "griday"}, std::tuple{"passna", "passno", "passdy"},
          std::tuple{"bidna", "bidno", "biday"}}) {
        grid->addWidget(captionLabel(g, word), row, 0);
        grid->addWidget(addEntry(g, word), row, 1);
        grid->addWidget(label(g, "字"), row, 2);
        grid->addWidget(addEntry(g, number), row, 3);
        grid->addWidget(label(g, "號　" + captionOf(date)), row, 4);
        grid->addWidget(addEntry(g, date), row, 5);
        ++row;
    }
    return g;
}

QWidget* MemberScreenView::buildFees() {
    auto* g = new QGroupBox(ui::fromUtf8("繳費狀況"), this);
    auto* row = new QHBoxLayout(g);
    m_fees = new QListWidget(g);
    m_fees->setObjectName("fees");
    m_fees->setMaximumHeight(110);
    m_fees->setMaximumWidth(120);
    m_fees->installEventFilter(this);
    row->addWidget(m_fees);
    auto* entryColumn = new QVBoxLayout;
    entryColumn->addWidget(label(g, "年度"));
    m_year = new ui::MaskedEntry(ui::EntryMask(kYearMask), g);
    m_year->setObjectName("year");
    m_year->setMaximumWidth(m_year->sizeHint().width());
    m_year->installEventFilter(this);
    entryColumn->addWidget(m_year);
    entryColumn->addWidget(label(g, "(Del 刪除所選年度)"));
    entryColumn->addStretch();
    row->addLayout(entryColumn);
    row->addStretch();
    connect(m_year, &ui::MaskedEntry::valueEdited, this,
            [this] { m_screen.editYear(m_year->storedValue()); });
    return g;
}

std::string MemberScreenView::fieldOf(QObject* watched) const {
    for (const MemberField& f : memberEntryFields())
        if (fieldWidget(f.name) == watched) return f.name;
    return {};
}

QWidget* MemberScreenView::widgetOf(const std::string& field) const {
    if (field == "year") return m_year;
    if (field == "save") return button(Button::Save);
    if (field == "append") return button(Button::Append);
    return fieldWidget(field);
}

void MemberScreenView::after() {
    redraw();
    applyMyFocus();
}

void MemberScreenView::applyMyFocus() {
    const std::string& f = m_screen.focus();
    if (f == "phrases") {
        if (QWidget* w = widgetOf(m_screen.phraseList().field())) m_phraseList->showFor(w);
        return;
    }
    if (QWidget* w = widgetOf(f)) w->setFocus();
}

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
    const int selected = m_fees->currentRow();
    m_fees->clear();
    for (const FeeYear& y : years) m_fees->addItem(ui::fromBig5(text::trim(y.year)));
    if (!years.empty()) m_fees->setCurrentRow(std::clamp(selected, 0, m_fees->count() - 1));
    m_year->setStoredValue(m_screen.yearText());
    m_year->setEnabled(m_screen.yearEnabled());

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
    if (!m_screen.phraseList().visible()) m_phraseList->hide();
}

bool MemberScreenView::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_year) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                m_screen.leaveYear();
                after();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            auto* f = static_cast<QFocusEvent*>(e);
            const std::string before = m_screen.focus();
            m_screen.leaveYear();
            redraw();
            // A click elsewhere goes where it was aimed; the keyboard follows the controller.
            if (f->reason() != Qt::MouseFocusReason && f->reason() != Qt::PopupFocusReason &&
                f->reason() != Qt::ActiveWindowFocusReason)
                applyMyFocus();
        }
        return forms::RecordScreenView::eventFilter(watched, e);
    }
    if (watched == m_fees && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        m_screen.deleteYear(m_fees->currentRow());
        after();
        return true;
    }
    const std::string field = fieldOf(watched);
    if (!field.empty()) {
        if (e->type() == QEvent::FocusIn) {
            m_screen.focusEntered(field);
            redraw();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            size_t caret = 0;
            if (ui::MemoEntry* m = memo(field))
                caret = m->storedCaret();
            else if (ui::MaskedEntry* en = entry(field))
                caret = static_cast<size_t>(en->cursorPosition());
            switch (k->key()) {
                case Qt::Key_F2:
                case Qt::Key_F3:
                    m_screen.key(field, k->key() == Qt::Key_F2 ? MemberKey::F2 : MemberKey::F3);
                    after();
                    return true;
                case Qt::Key_F5:
                    m_screen.key(field, MemberKey::F5, caret);
                    after();
                    return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    if (!memo(field)) {  // Enter in a memo starts a new line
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
