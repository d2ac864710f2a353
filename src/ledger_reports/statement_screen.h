#pragma once
// The monthly statement screen `year_iorpt` ("月份收支報告表"): a year field of 3 digits and a
// month field of 2, "確定" and "取消". It always reports association 03 (i03, o03) with the
// shared subject table, read from the tables the screen opened. "確定" with both fields blank
// does nothing; a month without outlay asks whether to go on (No closes the screen, Yes puts the
// focus in the year field); otherwise the statement is printed and the screen closes.

#include <memory>
#include <optional>
#include <string>

#include "ledger_reports/monthly_statement.h"
#include "ledger_reports/report_steps.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/workspace.h"

namespace go::ledger_reports {

// The statement's ledgers and subjects as the screen reads them at "確定".
class StatementSource {
public:
    virtual ~StatementSource() = default;
    // The rows of the ROC year `ty` (3 bytes).
    virtual Result<std::vector<IncomeRow>> income(const std::string& ty) = 0;
    virtual Result<std::vector<OutlayRow>> outlay(const std::string& ty) = 0;
    virtual Result<std::vector<SubjectRow>> subjects() = 0;
    // Where the layout year_iorpt is: the data directory.
    virtual std::string dataDir() const = 0;
};

class StatementScreen {
public:
    static constexpr const char* kCaption = "月份收支報告表";
    static constexpr const char* kNoOutlay = "＊　查無相關資料,是否繼續?　＊";
    enum class Field { Year, Month };

    // `today` is what the layout's date() gives (YYYYMMDD).
    StatementScreen(StatementSource& source, ReportPrinter& printer, ui::Dialogs& dialogs,
                    std::string today)
        : m_source(source), m_printer(printer), m_dialogs(dialogs), m_today(std::move(today)) {}

    // The fields as typed (digits).
    void edit(Field f, std::string digits);
    const std::string& text(Field f) const { return f == Field::Year ? m_year : m_month; }
    void confirm();  // 確定
    void cancel();   // 取消

    bool closed() const { return m_closed; }
    // Where the focus goes after an event, if the screen moves it.
    std::optional<Field> focus() const { return m_focus; }
    // The statement last built by 確定 (for a run to dump), or nullptr.
    const MonthlyStatement* statement() const { return m_statement.get(); }

private:
    Status run();

    StatementSource& m_source;
    ReportPrinter& m_printer;
    ui::Dialogs& m_dialogs;
    std::string m_today;
    std::string m_year;
    std::string m_month;
    bool m_closed = false;
    std::optional<Field> m_focus = Field::Year;
    std::unique_ptr<MonthlyStatement> m_statement;
};

// The source over tables open in a workspace under the aliases income, outlay and subject.
class WorkspaceStatementSource final : public StatementSource {
public:
    WorkspaceStatementSource(xbase::Workspace& ws, std::string dir)
        : m_ws(ws), m_dir(std::move(dir)) {}
    Result<std::vector<IncomeRow>> income(const std::string& ty) override;
    Result<std::vector<OutlayRow>> outlay(const std::string& ty) override;
    Result<std::vector<SubjectRow>> subjects() override;
    std::string dataDir() const override { return m_dir; }

private:
    xbase::Workspace& m_ws;
    std::string m_dir;
};

// The screen with its own workspace of open tables: i03 as income, o03 as outlay and subject.
struct StatementParts {
    explicit StatementParts(xbase::Engine& engine) : workspace(engine) {}
    xbase::Workspace workspace;
    std::unique_ptr<WorkspaceStatementSource> source;
    std::unique_ptr<ReportPrinter> printer;
    std::unique_ptr<StatementScreen> screen;
};

// Opens the tables in `dir` and the screen over them. The errors of opening the tables.
Result<std::shared_ptr<StatementParts>> openStatementScreen(xbase::Engine& engine,
                                                            const std::string& dir,
                                                            const data::Clock& clock,
                                                            ui::Dialogs& dialogs,
                                                            std::unique_ptr<ReportPrinter> printer);

}  // namespace go::ledger_reports
