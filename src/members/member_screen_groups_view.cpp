// The groups of the member screen: 基本資料 with the remarks and the withdrawal fields, 執業情形,
// 證照 and 繳費狀況, their entries bound by field name.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <string_view>
#include <tuple>
#include <utility>

#include "members/member_fields.h"
#include "members/member_screen_view.h"
#include "platform/ui/clipboard_menu.h"
#include "platform/ui/qt_text.h"

namespace go::members {
namespace {

// The parent owns the label and deletes it, as Qt does with child widgets.
QLabel* label(QWidget* parent, std::string_view utf8) {
    return new QLabel(ui::fromUtf8(utf8), parent);
}

// The caption of a member field, as the field table gives it.
const std::string& captionOf(const std::string& field) {
    // The field must be in the field table, as the result is used without a test for null;
    // addEntry() relies on the same.
    return findMemberField(field)->caption;
}

QLabel* captionLabel(QWidget* parent, const std::string& field) {
    return label(parent, captionOf(field));
}

}  // namespace

// Builds a masked entry from the field table and binds it under the field's name. The object name
// is that same name, so the widget can be found by it.
ui::MaskedEntry* MemberScreenView::addEntry(QWidget* group, const std::string& field) {
    const MemberField* f = findMemberField(field);
    auto* e = new ui::MaskedEntry(ui::EntryMask(f->mask), group);
    e->setObjectName(QString::fromStdString(field));
    e->setInputMethodOn(f->chinese);
    // Keeps the layout from squeezing the entry below the width it asks for.
    e->setMinimumWidth(e->sizeHint().width());
    if (offersClipboardMenu(field)) ui::attachClipboardMenu(e);
    bindField(field, e);
    return e;
}

// The grid has four columns, two pairs of caption and entry. The helpers below share `row` by
// reference and move it on after each line, so the order of the calls is the order on screen.
QWidget* MemberScreenView::buildBasic() {
    auto* g = new QGroupBox(ui::fromUtf8("基本資料"), this);
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    int row = 0;
    // A null second name leaves the right half of the line free.
    auto pair = [&](const char* a, const char* b) {
        grid->addWidget(captionLabel(g, a), row, 0);
        grid->addWidget(addEntry(g, a), row, 1);
        if (b != nullptr) {
            grid->addWidget(captionLabel(g, b), row, 2);
            grid->addWidget(addEntry(g, b), row, 3);
        }
        ++row;
    };
    // The entry spans columns 1 to 3, the full width beside its caption.
    auto wide = [&](const char* a) {
        grid->addWidget(captionLabel(g, a), row, 0);
        grid->addWidget(addEntry(g, a), row, 1, 1, 3);
        ++row;
    };
    pair("indx", "name");
    pair("inday", "birday");
    pair("id", "oname1");
    wide("addr");
    // The telephones stand one under the other in the first column, which their width sets, so
    // the second column stays as narrow as a name.
    pair("htel", nullptr);
    m_representative = new QCheckBox(ui::fromUtf8("會員代表"), g);
    // The helper has already moved on, so row - 1 is the line of htel: three pairs fill rows 0 to
    // 2, addr row 3 and htel row 4, leaving row at 5. The box must therefore be placed directly
    // after that call.
    grid->addWidget(m_representative, row - 1, 2, 1, 2);
    pair("fax", nullptr);
    pair("cellphone", nullptr);
    wide("idaddr");
    wide("email");
    // clicked comes from the user and not from setChecked(), so a redraw that sets the box does
    // not call back into the screen. The redraw then shows the state the screen accepted, which
    // may differ from the click.
    connect(m_representative, &QCheckBox::clicked, this, [this](bool on) {
        m_screen.setRepresentative(on);
        redraw();
    });
    // Aligned to the top so that the caption stands beside the first line of the tall memo.
    grid->addWidget(captionLabel(g, "mem1"), row, 0, Qt::AlignTop);
    auto* remarks = new ui::MemoEntry(g);
    remarks->setObjectName("mem1");
    remarks->setMinimumHeight(70);
    bindMemo("mem1", remarks);
    grid->addWidget(remarks, row, 1, 1, 3);
    ++row;

    m_withdrawn = new QCheckBox(ui::fromUtf8("退會"), g);
    grid->addWidget(m_withdrawn, row, 0);
    connect(m_withdrawn, &QCheckBox::clicked, this, [this](bool on) {
        m_screen.tickWithdrawn(on);
        redraw();
    });
    // The reason and the date share one container, so they can be shown or hidden together with
    // their captions.
    m_withdrawal = new QWidget(g);
    auto* w = new QHBoxLayout(m_withdrawal);
    w->setContentsMargins(0, 0, 0, 0);
    // The reason comes before the date; both are ordinary bound entries, parented to the container
    // instead of the group.
    for (const char* field : {"del_reason", "del_date"}) {
        w->addWidget(captionLabel(m_withdrawal, field));
        w->addWidget(addEntry(m_withdrawal, field));
    }
    w->addStretch();
    grid->addWidget(m_withdrawal, row, 1, 1, 3);
    ++row;
    return g;
}

// These four fields are the ones startModify() remembers and afterWrite() compares. A field added
// here goes unlogged unless both of them and ChangeLogRow take it up.
QWidget* MemberScreenView::buildPractice() {
    auto* g = new QGroupBox(ui::fromUtf8("執業情形"), this);
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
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

// The grid has six columns, set by the certificate lines: word, caption, number, caption and date
// after the leading caption. The first two lines are fitted to the same columns.
QWidget* MemberScreenView::buildCertificates() {
    auto* g = new QGroupBox(ui::fromUtf8("證照"), this);
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->addWidget(captionLabel(g, "ofidno"), 0, 0);
    grid->addWidget(addEntry(g, "ofidno"), 0, 1);
    // Columns 4 and 5, so this date stands above the dates of the certificates.
    grid->addWidget(captionLabel(g, "ofiday"), 0, 4);
    grid->addWidget(addEntry(g, "ofiday"), 0, 5);
    grid->addWidget(captionLabel(g, "grad"), 1, 0);
    grid->addWidget(addEntry(g, "grad"), 1, 1, 1, 3);
    // Has no caption of its own: it continues the school on the same line, which ends at column 3.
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
        // One label closes the number and introduces the date, which saves a column.
        grid->addWidget(label(g, "號 " + captionOf(date)), row, 4);
        grid->addWidget(addEntry(g, date), row, 5);
        ++row;
    }
    return g;
}

// The list and the year entry are not bound by field name, since paid years are rows of their own
// and not fields of the member.
QWidget* MemberScreenView::buildFees() {
    auto* g = new QGroupBox(ui::fromUtf8("繳費狀況"), this);
    auto* row = new QHBoxLayout(g);
    row->setContentsMargins(6, 6, 6, 6);
    m_fees = new QListWidget(g);
    m_fees->setObjectName("fees");
    m_fees->setMaximumHeight(110);
    m_fees->setMaximumWidth(120);
    // The view sees the list's events before the list does, which allows it to act on keys such as
    // Del. The year entry below is watched in the same way.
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
    // Each edit is passed to the screen at once, so leaveYear() works from the screen's own text
    // and never reads this widget.
    connect(m_year, &ui::MaskedEntry::valueEdited, this,
            [this] { m_screen.editYear(m_year->storedValue()); });
    return g;
}

}  // namespace go::members
