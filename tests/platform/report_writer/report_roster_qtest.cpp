// The sample roster over the demo members: every printed text is a row's whole value or is
// listed as cut, and the PDF text layer of each page holds exactly the characters painted there,
// none of them a Kangxi radical.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "platform/report_writer/report_writer.h"
#include "platform/report_writer/xbase_row_source.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/xbase/workspace.h"
#include "setup/data_directory_setup.h"
#include "tests/support/temp_dir.h"

using namespace go;
using namespace go::report;

namespace {

QStringList pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
}

// The characters of a text without any blank, sorted: what a page shows, in any order.
std::u32string inkOf(const QString& s) {
    std::u32string out;
    for (char32_t c : s.toUcs4())
        if (!QChar::isSpace(c)) out += c;
    std::sort(out.begin(), out.end());
    return out;
}

QString joined(const PageItem& item) {
    QString s;
    for (const std::string& line : item.lines)
        s += QString::fromStdString(text::decodeToUtf8(line));
    return s;
}

}  // namespace

class ReportRosterTest : public QObject {
    Q_OBJECT
private slots:
    void rosterOverTheDemoPrintsEveryTextWholeOrReportsIt();
};

void ReportRosterTest::rosterOverTheDemoPrintsEveryTextWholeOrReportsIt() {
    testing_support::TempDir temp;
    setup::SetupOptions o;
    o.dir = temp.path() + "/data";
    o.installDir = GO_SOURCE_DIR "/install";
    o.demo = true;
    o.today = {2025, 6, 30};
    const Status made = setup::setupDataDirectory(FileSystem::real(), o).status();
    QVERIFY2(made.isOk(), made.message().c_str());
    const std::string dataDir = o.dir;
    xbase::Engine engine;
    xbase::Workspace ws(engine);
    auto h = ws.use(dataDir, "c03.dbf", "roster", xbase::Use::ReadOnly);
    QVERIFY2(h.isOk(), h.status().message().c_str());
    HandleRowSource rows(**h);

    // What each row should print, in order: the five columns trimmed.
    std::vector<std::pair<uint32_t, QString>> expected;
    QVERIFY(rows.first().isOk());
    while (!rows.atEnd()) {
        for (const char* col : {"indx", "name", "bname", "htel", "addr"}) {
            auto v = rows.value(static_cast<size_t>(rows.columnIndex(col)));
            QVERIFY(v.isOk());
            expected.push_back({rows.recordNumber(), QString::fromStdString(text::decodeToUtf8(
                                                         text::trimmed(v->asText())))});
        }
        QVERIFY(rows.next().isOk());
    }
    QVERIFY(expected.size() > 100);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("roster.pdf"));
    RunInput in{GO_SOURCE_DIR "/install/layouts/roster_sample.rpt.json",
                &rows,
                nullptr,
                nullptr,
                nullptr,
                {},
                dataDir};
    auto layout = layOutFile(in);
    QVERIFY(layout.isOk());
    auto r = writePdfFile(in, pdf.toStdString());
    QVERIFY2(r.isOk(), r.status().message().c_str());
    QVERIFY(r->outcome == PrintOutcome::SavedPdf);

    // Every row's values print whole, in order, unless the run lists them as cut.
    size_t next = 0, wrapped = 0;
    for (const Page& page : layout->pages) {
        for (const PageItem& item : page.items) {
            if (item.kind != ItemKind::Text) continue;
            // Nothing is clipped: each line fits its box, across and down.
            for (const std::string& line : item.lines)
                QVERIFY(static_cast<double>(line.size()) * byteWidthMm(item.font) <= item.w + 1e-6);
            QVERIFY(static_cast<double>(item.lines.size()) * lineHeightMm(item.font) <=
                    std::max(item.h, lineHeightMm(item.font)) + 1e-6);
            if (next == expected.size()) continue;
            const QString shown = joined(item);
            if (item.lines.size() > 1) wrapped += shown == expected[next].second;
            if (shown == expected[next].second) {
                ++next;
                continue;
            }
            const bool listed = std::any_of(r->cuts.begin(), r->cuts.end(), [&](const CutText& c) {
                return c.record == expected[next].first &&
                       QString::fromStdString(text::decodeToUtf8(c.printed)) == shown;
            });
            if (listed) ++next;
        }
    }
    QCOMPARE(next, expected.size());
    QVERIFY(wrapped > 0);  // some shop or address takes two lines on the demo

    // The text layer of each page: the same characters as painted, none a Kangxi radical.
    const QStringList pages = pdfPages(pdf);
    QVERIFY(pages.size() >= static_cast<qsizetype>(layout->pages.size()));
    for (size_t p = 0; p < layout->pages.size(); ++p) {
        QString painted;
        for (const PageItem& item : layout->pages[p].items) painted += joined(item);
        const QString layer = pages[static_cast<qsizetype>(p)];
        QVERIFY2(inkOf(layer) == inkOf(painted), qPrintable(QStringLiteral("page %1").arg(p + 1)));
        for (char32_t c : layer.toUcs4()) QVERIFY(c < 0x2F00 || c > 0x2FDF);
    }
}

QTEST_MAIN(ReportRosterTest)
#include "report_roster_qtest.moc"
