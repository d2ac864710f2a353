#pragma once
// The e-mail import tr_email ("Email 資料轉入作業"): a comma-separated file (email_file.h) is read
// into email_data and shown; "更新資料" writes each row's address into the member of table c03
// whose ID number it gives, "結束瀏覽" leaves without writing. Qt-free: the view shows rows() and
// count() and calls update() and end().

#include <memory>
#include <string>
#include <vector>

#include "mailing/email_file.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/cursor.h"
#include "platform/xbase/workspace.h"

namespace go::mailing {

class EmailImport {
public:
    // Over rows already read; the member table is c03 of `dataDir`, opened in a workspace of the
    // import's own while "更新資料" runs.
    EmailImport(xbase::Engine& engine, std::string dataDir, ui::Dialogs& dialogs,
                std::vector<EmailRow> rows);

    // The program part: asks for the file ("請選擇檔案", csv), reads it, reports the rows whose
    // address is too long, and makes the screen. Cancelled when the user cancels the picker; the
    // errors of reading the file.
    static Result<std::shared_ptr<EmailImport>> open(xbase::Engine& engine, std::string dataDir,
                                                     ui::Dialogs& dialogs);

    const std::vector<EmailRow>& rows() const { return m_rows; }
    // email_data as a cursor (idno, email, cname, ename), for the grid's dumps.
    const xbase::Cursor& emailData() const { return m_data; }
    // The number shown beside "欲更新筆數": the rows read.
    size_t count() const { return m_rows.size(); }

    // "更新資料": asks first; writes the addresses and reports how many members it updated.
    void update();
    // "結束瀏覽".
    void end() { m_closed = true; }
    bool closed() const { return m_closed; }

    static constexpr const char* kCaption = "Email 資料轉入作業";

private:
    // Writes the rows into c03; the number of rows that found their member.
    Result<size_t> write();

    xbase::Engine& m_engine;
    std::string m_dir;
    ui::Dialogs& m_dialogs;
    std::vector<EmailRow> m_rows;
    xbase::Cursor m_data;
    bool m_closed = false;
};

// The message that lists rows refused for a too-long address (UTF-8).
std::string refusedRowsMessage(const std::vector<RefusedRow>& refused);

}  // namespace go::mailing
