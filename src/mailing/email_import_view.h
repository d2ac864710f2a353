#pragma once
// The view of the e-mail import tr_email: the grid over email_data (身分證號, Email, 中文姓名,
// 英文姓名), the count beside the ticked "欲更新筆數", and the buttons "更新資料" and "結束瀏覽".

#include <memory>

#include "mailing/email_import.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen_window.h"
#include "platform/ui/table_source.h"

class QLineEdit;
class QPushButton;

namespace go::mailing {

class EmailImportView : public ui::ScreenWindow {
    Q_OBJECT
public:
    explicit EmailImportView(std::shared_ptr<EmailImport> screen, QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    QLineEdit* countField() const { return m_count; }
    QPushButton* updateButton() const { return m_update; }
    QPushButton* endButton() const { return m_end; }

private:
    std::shared_ptr<EmailImport> m_screen;
    ui::VectorTableSource m_source;
    ui::Grid* m_grid = nullptr;
    QLineEdit* m_count = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_end = nullptr;
};

}  // namespace go::mailing
