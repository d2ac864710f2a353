/*
 * Shows the imported rows in a grid and passes the two buttons on to the EmailImport. The rows and
 * the count are taken once in the constructor and not refreshed, as the import's rows do not
 * change. The import's closed flag decides whether the window leaves after an update.
 */
#include "mailing/email_import_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_text.h"

namespace go::mailing {

EmailImportView::EmailImportView(std::shared_ptr<EmailImport> screen, QWidget* parent)
    : ui::ScreenWindow("tr_email", ui::fromUtf8(EmailImport::kCaption), parent),
      m_screen(std::move(screen)) {
    std::vector<std::vector<std::string>> rows;
    // The order of the values must match the column list below, as cells and columns are paired by
    // position.
    for (const EmailRow& r : m_screen->rows()) rows.push_back({r.idno, r.email, r.cname, r.ename});
    // Widths that fit the usual values on a 1024-wide screen; longer ones show when scrolled.
    m_source = ui::VectorTableSource({{"身分證號", kIdnoWidth + 1},
                                      {"Email", 34},
                                      {"中文姓名", kCnameWidth + 2},
                                      {"英文姓名", 24}},
                                     std::move(rows));
    auto* layout = new QVBoxLayout(this);
    m_grid = new ui::Grid(this);
    // The grid is given a pointer, so the source is a member that lives on after the constructor.
    m_grid->setSource(&m_source);
    m_grid->setMinimumSize(760, 420);
    layout->addWidget(m_grid);

    auto* bottom = new QHBoxLayout;
    auto* ticked = new QCheckBox(ui::fromUtf8("欲更新筆數"), this);
    ticked->setChecked(true);
    // Shown ticked, as the import always updates every row it read; clicks do not untick it.
    ticked->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keeps the keyboard from reaching the box, where the space bar would untick it.
    ticked->setFocusPolicy(Qt::NoFocus);
    m_count = new QLineEdit(QString::number(m_screen->count()), this);
    m_count->setObjectName("count");
    m_count->setReadOnly(true);
    m_count->setAlignment(Qt::AlignRight);
    m_count->setMaximumWidth(90);
    m_update = new QPushButton(ui::fromUtf8("更新資料"), this);
    m_end = new QPushButton(ui::fromUtf8("結束瀏覽"), this);
    m_update->setObjectName("update");
    m_end->setObjectName("end");
    bottom->addWidget(ticked);
    bottom->addWidget(m_count);
    bottom->addStretch();
    bottom->addWidget(m_update);
    bottom->addWidget(m_end);
    layout->addLayout(bottom);

    connect(m_update, &QPushButton::clicked, this, [this] {
        m_screen->update();
        // A No or a failed write leaves the import open, and the window with it.
        if (m_screen->closed()) leave();
    });
    connect(m_end, &QPushButton::clicked, this, [this] {
        m_screen->end();
        leave();
    });
}

}  // namespace go::mailing
