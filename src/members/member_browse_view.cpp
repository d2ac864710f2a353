/*
 * Shows the browse's rows in a grid and turns button clicks into calls on the MemberBrowse
 * controller. The grid's source reads the controller's current set at every call and keeps no
 * copy, so a replaced set appears with the next refresh. Command buttons end in after(), which
 * brings the window in line with the controller or leaves it once the browse is closed. The two
 * dialogs open their state in the controller when constructed, and the run methods make sure it is
 * closed again after exec().
 */
#include "members/member_browse_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "members/member_browse_rows.h"
#include "platform/ui/grid.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/qt_text.h"

namespace go::members {
namespace {

constexpr int kGridColumns = 28;

// In a dialog Qt makes push buttons auto-default, so Enter in an entry could press one; that is
// switched off here.
QPushButton* button(QWidget* parent, const char* caption) {
    auto* b = new QPushButton(ui::fromUtf8(caption), parent);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

int BrowseTableSource::columnCount() const {
    // A set with fewer than 28 columns shows what it has; columns past the limit stay in the set
    // but out of the grid.
    return std::min<int>(kGridColumns, static_cast<int>(m_browse.set().columns().size()));
}

ui::ColumnInfo BrowseTableSource::column(int index) const {
    const xbase::CursorColumn& c = m_browse.set().columns()[static_cast<size_t>(index)];
    // Memo columns get a fixed 30, the others their own width held between 4 and 40: a width of 1
    // becomes 4, 10 stays 10 and 60 becomes 40.
    const size_t width = c.type == 'M' ? 30 : std::min<size_t>(std::max<size_t>(c.width, 4), 40);
    // Headings are matched by position, not by name, so the set's leading columns must stand in
    // the order of MemberBrowse::headings().
    return {MemberBrowse::headings()[static_cast<size_t>(index)], width};
}

int BrowseTableSource::rowCount() const {
    return static_cast<int>(m_browse.set().rowCount());
}

std::string BrowseTableSource::cell(int row, int column) const {
    const xbase::Cursor& set = m_browse.set();
    return cellText(set, static_cast<size_t>(row), set.columns()[static_cast<size_t>(column)].name);
}

// m_parts is declared before m_source and so initialised first; m_source can then take the browse
// out of it. The shared pointer also keeps that browse alive for the reference m_source holds.
MemberBrowseView::MemberBrowseView(std::shared_ptr<BrowseParts> parts, QWidget* parent)
    : ui::ScreenWindow(QStringLiteral("mbrow1"), QString(), parent),
      m_parts(std::move(parts)),
      m_source(*m_parts->browse) {
    MemberBrowse& b = controller();
    auto* top = new QVBoxLayout(this);
    m_grid = new ui::Grid(this);
    m_grid->setSource(&m_source);
    // A negative row would turn into a huge index when cast to size_t, so it is passed on as row
    // 0.
    connect(m_grid, &ui::Grid::currentRowChanged, this,
            [this](int row) { controller().select(static_cast<size_t>(std::max(row, 0))); });
    top->addWidget(m_grid, 1);

    auto* prints = new QHBoxLayout;
    // Created without a caption; after() at the end of the constructor fills it from the
    // controller.
    m_title = button(this, "");
    QPushButton* general = button(this, "一般報表");
    QPushButton* signIn = button(this, "簽  到  簿");
    QPushButton* sheet = button(this, "會員資料表");
    QPushButton* labels = button(this, "標籤/信封");
    QPushButton* directory = button(this, "會員通訊冊");
    QPushButton* simple = button(this, "簡易報表");
    for (QPushButton* p : {m_title, general, signIn, sheet, labels, directory, simple})
        prints->addWidget(p);
    top->addLayout(prints);
    // The controller is told which menu is open before the menu appears, because chooseOption()
    // later passes only a number. The other two option buttons keep the same order.
    connect(m_title, &QPushButton::clicked, this, [this] {
        controller().showRosterOptions();
        showOptions(m_title, {"橫式名冊(依會籍排序)", "直式名冊(依會籍排序)",
                              "橫式名冊(依會籍排序)", "橫式名冊(依姓名排序)", "取消列印"});
    });
    connect(labels, &QPushButton::clicked, this, [this, labels] {
        controller().showLabelOptions();
        showOptions(labels, {"姓名標籤(橫式)", "商號標籤(橫式)", "姓名信封(直式)", "商號信封(直式)",
                             "姓名信封(手送信封)", "商號信封(手送信封)", "取消列印"});
    });
    connect(simple, &QPushButton::clicked, this, [this, simple] {
        controller().showSimpleOptions();
        showOptions(simple, {"通訊住址", "執業住址", "取消列印"});
    });
    connect(general, &QPushButton::clicked, this, &MemberBrowseView::runGeneralSelection);
    connect(signIn, &QPushButton::clicked, this, &MemberBrowseView::runSignIn);
    connect(sheet, &QPushButton::clicked, this, [this] {
        controller().printDataSheet();
        after();
    });
    connect(directory, &QPushButton::clicked, this, [this] {
        controller().printDirectory();
        after();
    });

    auto* lower = new QHBoxLayout;
    auto* years = new QGroupBox(ui::fromUtf8("繳費狀況選擇(報表列印用)"), this);
    auto* yearsLayout = new QHBoxLayout(years);
    auto* thisYear = new QRadioButton(ui::fromUtf8("本年度"), years);
    auto* nextYear = new QRadioButton(ui::fromUtf8("下年度"), years);
    // The initial state is set before the signals are connected, so building the window does not
    // count as a choice of year.
    thisYear->setChecked(!b.nextYearChosen());
    nextYear->setChecked(b.nextYearChosen());
    yearsLayout->addWidget(thisYear);
    yearsLayout->addWidget(nextYear);
    // One click toggles both radio buttons, one on and one off; the test lets only the newly
    // checked one reach the controller.
    connect(thisYear, &QRadioButton::toggled, this, [this](bool on) {
        if (on) controller().chooseThisYear();
    });
    connect(nextYear, &QRadioButton::toggled, this, [this](bool on) {
        if (on) controller().chooseNextYear();
    });
    lower->addWidget(years);

    auto* collection = new QGroupBox(ui::fromUtf8("資料暫存檔"), this);
    auto* collectionLayout = new QHBoxLayout(collection);
    struct Action {
        const char* caption;
        void (MemberBrowse::*event)();
    };
    // Pairs a caption with the controller method its button runs. Another action without arguments
    // needs only another entry here.
    const Action actions[] = {{"瀏覽", &MemberBrowse::browseCollection},
                              {"儲存", &MemberBrowse::saveCollection},
                              {"刪除", &MemberBrowse::discardCollection},
                              {"剔除", &MemberBrowse::weedOutCollection}};
    for (const Action& a : actions) {
        QPushButton* p = button(collection, a.caption);
        collectionLayout->addWidget(p);
        // The method pointer is copied into the lambda, since the array is gone by the time the
        // button is clicked.
        connect(p, &QPushButton::clicked, this, [this, event = a.event] {
            (controller().*event)();
            after();
        });
    }
    lower->addWidget(collection);
    const Action exports[] = {{"電子郵件資料轉檔", &MemberBrowse::exportAddresses},
                              {"Email 作業", &MemberBrowse::emailWork},
                              {"Excel 檔", &MemberBrowse::saveWorkbook},
                              {"結束瀏覽", &MemberBrowse::end}};
    // Ending the browse takes this path too: after() leaves the window as soon as the controller
    // reports itself closed.
    for (const Action& a : exports) {
        QPushButton* p = button(this, a.caption);
        lower->addWidget(p);
        connect(p, &QPushButton::clicked, this, [this, event = a.event] {
            (controller().*event)();
            after();
        });
    }
    top->addLayout(lower);
    m_grid->setMinimumHeight(380);
    resize(1000, 620);
    // Must come last, as after() uses the grid and the title button.
    after();
}

// Runs a menu under the button and waits for it, then reports the choice to the controller.
// Captions must end with the cancelling option, because a dismissed menu is reported as the last
// number: 3 for the three captions of 簡易報表.
void MemberBrowseView::showOptions(QPushButton* at, const std::vector<const char*>& captions) {
    QMenu menu(this);
    for (size_t i = 0; i < captions.size(); ++i) {
        QAction* a = menu.addAction(ui::fromUtf8(captions[i]));
        // Option numbers start at 1, so the first caption sends 1 and not 0.
        a->setData(static_cast<int>(i) + 1);
    }
    QAction* chosen = menu.exec(at->mapToGlobal(QPoint(0, at->height())));
    // Closing the menu without a choice is the last option, 取消列印.
    controller().chooseOption(chosen ? chosen->data().toInt() : static_cast<int>(captions.size()));
    after();
}

GeneralSelectionDialog::GeneralSelectionDialog(MemberBrowse& browse, QWidget* parent)
    : ui::ModalDialog(ui::fromUtf8("列印選擇"), parent), m_browse(browse) {
    MemberBrowse& b = m_browse;
    // Opened before anything is drawn, because redraw() accepts the dialog when the selection is
    // not open.
    b.openGeneral();
    auto* layout = new QGridLayout(this);
    const char* fixed[] = {"會        籍", "姓        名"};
    int row = 0;
    for (const char* caption : fixed) {
        auto* box = new QCheckBox(ui::fromUtf8(caption), this);
        // Always part of the report: checked, disabled and kept out of m_boxes, so presets and
        // redraw() do not touch them.
        box->setChecked(true);
        box->setEnabled(false);
        layout->addWidget(box, row++, 0);
    }
    // The order must match kFlags, since caption i switches flag i: 出生日期 goes with birday and 入會日期
    // with inday.
    const char* captions[] = {"出生日期", "學        歷", "證書字號", "執業名稱",
                              "聯絡地址", "電話傳真",     "入會日期"};
    for (size_t i = 0; i < std::size(captions); ++i) {
        auto* box = new QCheckBox(ui::fromUtf8(captions[i]), this);
        layout->addWidget(box, row++, 0);
        m_boxes.push_back(box);
        // Changes one flag in a copy of the current columns and hands the whole copy back, so the
        // other six keep their values.
        connect(box, &QCheckBox::toggled, this, [&b, flag = kFlags[i]](bool on) {
            GeneralColumns c = b.general().columns;
            c.*flag = on;
            b.setGeneralColumns(c);
        });
    }
    auto* buttons = new QVBoxLayout;
    for (int n = 1; n <= 4; ++n) {
        QPushButton* p = button(this, ("報表" + std::to_string(n)).c_str());
        buttons->addWidget(p);
        // The preset changes the columns in the controller only; redraw() then carries them over
        // to the check boxes.
        connect(p, &QPushButton::clicked, this, [this, n] {
            m_browse.preset(n);
            redraw();
        });
    }
    struct Action {
        const char* caption;
        void (MemberBrowse::*event)();
    };
    for (const Action& a : {Action{"列印", &MemberBrowse::printGeneral},
                            Action{"儲存文字檔", &MemberBrowse::saveGeneralText},
                            Action{"結束", &MemberBrowse::closeGeneral}}) {
        QPushButton* p = button(this, a.caption);
        buttons->addWidget(p);
        // The dialog does not close itself here. redraw() accepts it if the event left the
        // selection closed; otherwise it stays up for another report.
        connect(p, &QPushButton::clicked, this, [this, event = a.event] {
            (m_browse.*event)();
            redraw();
        });
    }
    // By now row is 9, two fixed boxes and seven optional ones, so the buttons span the full
    // height of the list.
    layout->addLayout(buttons, 0, 1, row, 1);
    redraw();
}

void GeneralSelectionDialog::redraw() {
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        // Without the blocker setChecked() would fire toggled and write columns back to the
        // controller while they are still being copied out.
        const QSignalBlocker quiet(m_boxes[i]);
        m_boxes[i]->setChecked(m_browse.general().columns.*kFlags[i]);
    }
    if (!m_browse.general().open) accept();
}

SignInDialog::SignInDialog(MemberBrowse& browse, QWidget* parent)
    : ui::ModalDialog(ui::fromUtf8("簽到簿報表抬頭輸入"), parent) {
    MemberBrowse& b = browse;
    b.openSignIn();
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ui::fromUtf8("報表抬頭"), this), 0, 0);
    auto* header = new ui::MaskedEntry(ui::EntryMask::text(60), this);
    header->setInputMethodOn(true);
    layout->addWidget(header, 0, 1, 1, 2);
    // The heading is handed over at every edit, so confirmSignIn() needs no argument and finds the
    // latest text in the controller.
    connect(header, &ui::MaskedEntry::valueEdited, this,
            [&b, header] { b.setSignInHeader(header->storedValue()); });
    QPushButton* ok = button(this, "確定");
    QPushButton* cancel = button(this, "取消");
    layout->addWidget(ok, 1, 1);
    layout->addWidget(cancel, 1, 2);
    // accept() only ends the dialog's loop; exec() returns after this slot is done, so
    // confirmSignIn() has run before runSignIn() asks signInOpen().
    connect(ok, &QPushButton::clicked, this, [this, &b] {
        accept();
        b.confirmSignIn();
    });
    connect(cancel, &QPushButton::clicked, this, [this, &b] {
        b.cancelSignIn();
        reject();
    });
}

// The inner block destroys the dialog before the selection is closed. closeGeneral() runs here
// even after 結束 has already called it, so it has to tolerate a second call.
void MemberBrowseView::runGeneralSelection() {
    {
        GeneralSelectionDialog dialog(controller(), this);
        dialog.exec();
    }
    controller().closeGeneral();
    after();
}

void MemberBrowseView::runSignIn() {
    {
        SignInDialog dialog(controller(), this);
        dialog.exec();
    }
    // A dialog dismissed by neither button leaves the heading open in the controller, and that
    // counts as a cancel.
    if (controller().signInOpen()) controller().cancelSignIn();
    after();
}

// Brings the window in line with the controller after an action. The closed test comes first, and
// nothing is updated once leave() has been called.
void MemberBrowseView::after() {
    MemberBrowse& b = controller();
    if (b.closed()) {
        leave();
        return;
    }
    setWindowTitle(ui::fromUtf8(b.caption()));
    m_title->setText(ui::fromUtf8(b.title()));
    m_grid->refresh();
    // The row is set after the refresh, when the grid knows the new rows, and only if it differs,
    // since a change of row comes back through currentRowChanged as another select().
    if (m_grid->currentRow() != static_cast<int>(b.currentRow()))
        m_grid->setCurrentRow(static_cast<int>(b.currentRow()));
}

}  // namespace go::members
