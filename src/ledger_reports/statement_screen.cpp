/*
 * Runs the monthly statement from the typed year and month to the printed report. On confirm the
 * screen reads one year's income and outlay and the subjects through its StatementSource, builds
 * the statement, and either asks what to do about a month without outlay or hands the rows to the
 * printer. The outcome is left in the closed flag and the requested focus, which the caller reads
 * after each event. openStatementScreen opens the tables first, since the workspace source finds
 * them by alias.
 */
#include "ledger_reports/statement_screen.h"

#include "forms/main_table.h"
#include "ledger_reports/amount_text.h"
#include "platform/report_writer/xbase_row_source.h"
#include "platform/text/big5_text.h"

namespace go::ledger_reports {
namespace {

// Turns an alias that is not open into a NotFound status, so the readers below can dereference the
// handle.
Result<xbase::Handle*> tableOf(xbase::Workspace& ws, std::string_view alias) {
    xbase::Handle* h = ws.find(alias);
    if (h == nullptr) return notFound("no open table " + std::string(alias));
    return h;
}

}  // namespace

void StatementScreen::edit(Field f, std::string digits) {
    (f == Field::Year ? m_year : m_month) = std::move(digits);
}

void StatementScreen::cancel() {
    m_closed = true;
}

void StatementScreen::confirm() {
    // Drops the focus request of an earlier event; without this, an old request would still be
    // reported after this one.
    m_focus.reset();
    // Both fields must be blank to stop here; with just one filled in, the run goes ahead.
    if (text::isBlank(m_year) && text::isBlank(m_month)) return;
    (void)forms::succeeded(run(), m_dialogs);
}

Status StatementScreen::run() {
    const std::string ty = statementYear(m_year);
    Result<std::vector<IncomeRow>> income = m_source.income(ty);
    if (!income) return income.status();
    Result<std::vector<OutlayRow>> outlay = m_source.outlay(ty);
    if (!outlay) return outlay.status();
    Result<std::vector<SubjectRow>> subjects = m_source.subjects();
    if (!subjects) return subjects.status();
    Result<MonthlyStatement> built =
        buildMonthlyStatement(ty, statementMonth(m_month), *income, *outlay, *subjects);
    if (!built) return built.status();
    // Kept in the member because the row source and the values given to the printer refer to it,
    // and so that statement() can still return it afterwards. A failure before this point leaves
    // the previous statement in place.
    m_statement = std::make_unique<MonthlyStatement>(std::move(*built));
    if (!m_statement->monthHasOutlay) {
        if (m_dialogs.askYesNo(kNoOutlay, "找不到記錄", ui::Icon::Question))
            m_focus = Field::Year;
        else
            m_closed = true;
        // Either answer is a normal end, not an error, and nothing is printed.
        return Status::ok();
    }
    const std::string path = m_source.dataDir() + "/year_iorpt.rpt.json";
    if (!FileSystem::real().exists(path)) return notFound("找不到報表格式檔 year_iorpt.rpt.json");
    report::CursorRowSource rows(m_statement->rptsear);
    report::FunctionRegistry functions;
    registerAmountText(functions);
    report::RunInput in;
    in.layoutPath = path;
    in.rows = &rows;
    in.values = &m_statement->values;
    in.functions = &functions;
    in.today = m_today;
    in.dataDirectory = m_source.dataDir();
    Result<report::PrintResult> printed = m_printer.print(in, kCaption);
    if (!printed) return printed.status();
    // Reached whenever the printer returns without an error; whether the pages went out is not
    // consulted.
    m_closed = true;
    return Status::ok();
}

Result<std::vector<IncomeRow>> WorkspaceStatementSource::income(const std::string& ty) {
    Result<xbase::Handle*> h = tableOf(m_ws, "income");
    if (!h) return h.status();
    return readIncomeRows(**h, ty);
}

Result<std::vector<OutlayRow>> WorkspaceStatementSource::outlay(const std::string& ty) {
    Result<xbase::Handle*> h = tableOf(m_ws, "outlay");
    if (!h) return h.status();
    return readOutlayRows(**h, ty);
}

Result<std::vector<SubjectRow>> WorkspaceStatementSource::subjects() {
    Result<xbase::Handle*> h = tableOf(m_ws, "subject");
    if (!h) return h.status();
    return readSubjectRows(**h);
}

Result<std::shared_ptr<StatementParts>> openStatementScreen(
    xbase::Engine& engine, const std::string& dir, const data::Clock& clock, ui::Dialogs& dialogs,
    std::unique_ptr<ReportPrinter> printer) {
    auto parts = std::make_shared<StatementParts>(engine);
    for (const auto& [table, alias] : {std::pair{"i03", "income"}, std::pair{"o03", "outlay"},
                                       std::pair{"subject", "subject"}}) {
        Result<xbase::Handle*> h = parts->workspace.use(dir, table, alias);
        // Returning here releases `parts`, and with it the workspace holding the tables opened so
        // far.
        if (!h) return h.status();
    }
    parts->source = std::make_unique<WorkspaceStatementSource>(parts->workspace, dir);
    parts->printer = std::move(printer);
    // The screen keeps references to the source and the printer, so both must exist before it.
    // StatementParts declares them ahead of the screen, which is therefore destroyed first;
    // `dialogs` belongs to the caller and must outlive the parts.
    parts->screen = std::make_unique<StatementScreen>(*parts->source, *parts->printer, dialogs,
                                                      layoutToday(clock));
    return parts;
}

}  // namespace go::ledger_reports
