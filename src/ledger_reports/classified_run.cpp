#include "ledger_reports/classified_run.h"

namespace go::ledger_reports {
namespace {

// A ledger of the workspace: the open handle of `alias`, or the table opened under it for the
// time of one report and closed again after.
class OpenLedger {
public:
    OpenLedger(xbase::Workspace& ws, std::string alias) : m_ws(ws), m_alias(std::move(alias)) {}
    ~OpenLedger() {
        if (m_opened) m_ws.close(m_alias);
    }
    OpenLedger(const OpenLedger&) = delete;
    OpenLedger& operator=(const OpenLedger&) = delete;

    Result<xbase::Handle*> open(const std::string& dir, const std::string& table,
                                const std::string& order) {
        xbase::Handle* h = m_ws.find(m_alias);
        if (h == nullptr) {
            Result<xbase::Handle*> used = m_ws.use(dir, table, m_alias);
            if (!used) return used.status();
            h = *used;
            m_opened = true;
        }
        GO_TRY(h->setOrder(order));
        return h;
    }

private:
    xbase::Workspace& m_ws;
    std::string m_alias;
    bool m_opened = false;
};

struct ReportNames {
    const char* layout;
    const char* caption;
};
// By LedgerReportKind.
constexpr ReportNames kReports[] = {
    {"dayrpt_m", "日記帳報表"}, {"ikindrpt", "收入分類報表"}, {"okindrpt", "支出分類報表"}};

const char* tableOf(LedgerReportKind kind) {
    return kind == LedgerReportKind::OutlayBySubject ? "outlay" : "income";
}

Result<LedgerReport> build(LedgerReportKind kind, OpenLedger& income, OpenLedger& outlay,
                           const std::string& dir, const std::string& code,
                           const LedgerRange& range) {
    std::vector<IncomeRow> incomeRows;
    std::vector<OutlayRow> outlayRows;
    if (kind != LedgerReportKind::OutlayBySubject) {
        Result<xbase::Handle*> h = income.open(dir, "i" + code, "date");
        if (!h) return h.status();
        Result<std::vector<IncomeRow>> rows = readIncomeRows(**h);
        if (!rows) return rows.status();
        incomeRows = std::move(*rows);
    }
    if (kind != LedgerReportKind::IncomeByKind) {
        Result<xbase::Handle*> h =
            outlay.open(dir, "o" + code, kind == LedgerReportKind::Journal ? "date" : "subdate");
        if (!h) return h.status();
        Result<std::vector<OutlayRow>> rows = readOutlayRows(**h);
        if (!rows) return rows.status();
        outlayRows = std::move(*rows);
    }
    switch (kind) {
        case LedgerReportKind::Journal:
            return buildJournal(range, incomeRows, outlayRows);
        case LedgerReportKind::IncomeByKind:
            return buildIncomeByKind(range, incomeRows);
        case LedgerReportKind::OutlayBySubject:
            break;
    }
    return buildOutlayBySubject(range, outlayRows);
}

}  // namespace

const char* layoutOf(LedgerReportKind kind) {
    return kReports[static_cast<size_t>(kind)].layout;
}

const char* captionOf(LedgerReportKind kind) {
    return kReports[static_cast<size_t>(kind)].caption;
}

Result<LedgerReport> buildLedgerReport(LedgerReportKind kind, xbase::Workspace& ws,
                                       const std::string& dir, const std::string& code,
                                       const LedgerRange& range) {
    OpenLedger income(ws, "income");
    OpenLedger outlay(ws, "outlay");
    return build(kind, income, outlay, dir, code, range);
}

Status writeStamps(xbase::Handle& ledger, const std::vector<PageStamp>& stamps) {
    if (stamps.empty()) return Status::ok();
    const xbase::Buffering before = ledger.buffering();
    GO_TRY(ledger.setBuffering(xbase::Buffering::Table));
    Status s;
    for (const PageStamp& stamp : stamps) {
        s = ledger.gotoRecno(stamp.recno);
        if (s) s = ledger.putNumber(stamp.field, stamp.page);
        if (!s) break;
    }
    if (s) s = ledger.writeAll();
    if (!s) ledger.revertAll();
    const Status restored = ledger.setBuffering(before);
    return s ? restored : s;
}

Result<LedgerPrintOutcome> printLedgerReport(LedgerReportKind kind, xbase::Workspace& ws,
                                             const std::string& dir, const std::string& code,
                                             const LedgerRange& range, LedgerPrinter& printer) {
    OpenLedger income(ws, "income");
    OpenLedger outlay(ws, "outlay");
    Result<LedgerReport> report = build(kind, income, outlay, dir, code, range);
    if (!report) return report.status();
    if (report->empty()) return LedgerPrintOutcome::NoRows;
    Result<bool> wentOut =
        printer.print({layoutOf(kind), captionOf(kind), &report->rows, &report->values});
    if (!wentOut) return wentOut.status();
    if (!*wentOut) return LedgerPrintOutcome::Closed;
    if (kind != LedgerReportKind::Journal) {
        xbase::Handle* ledger = ws.find(tableOf(kind));
        if (ledger == nullptr) return notFound(std::string("no open ledger ") + tableOf(kind));
        GO_TRY(writeStamps(*ledger, report->stamps));
    }
    return LedgerPrintOutcome::WentOut;
}

}  // namespace go::ledger_reports
