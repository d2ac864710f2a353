// The voucher sheet on plain paper and on a pre-printed form: the layouts for pre-printed forms,
// made by install/make_voucher_layouts.py --preprinted X Y, print only the values, shifted by
// the printer's offset; captions, ruling and boxes stay in the preview. Read back from the PDF
// with pdftotext -bbox.
#include <QTest>
#include <regex>
#include <string>
#include <vector>

#include "ledger_reports/amount_text.h"
#include "platform/report_writer/memory_row_source.h"
#include "platform/report_writer/report_writer.h"
#include "platform/text/cp950.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

using namespace go;
using testing_support::quoted;
using testing_support::runCommand;

namespace {

struct Word {
    double x = -1, y = -1;
};

// The first word `text` on the first page of the PDF, or x = -1 when it is not there.
Word wordIn(const std::string& pdf, const std::string& text) {
    const auto r = runCommand("pdftotext -bbox -f 1 -l 1 " + quoted(pdf) + " -");
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), word);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[3] == text) return {std::stod((*it)[1]), std::stod((*it)[2])};
    }
    return {};
}

report::MemoryRowSource oneSheet() {
    std::vector<report::Column> columns = {{"date", report::ColumnType::Text, 9}};
    std::vector<report::Value> row = {report::Value::text("100/03/01")};
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        columns.push_back({"sub" + n, report::ColumnType::Text, 30});
        columns.push_back({"det" + n, report::ColumnType::Text, 40});
        columns.push_back({"out" + n, report::ColumnType::Number, 8});
        row.push_back(report::Value::text(k == 1 ? text::encodeFromUtf8("文具費") : ""));
        row.push_back(report::Value::text(k == 1 ? text::encodeFromUtf8("影印紙") : ""));
        row.push_back(report::Value::number(k == 1 ? 350 : 0));
    }
    columns.push_back({"nrptpage", report::ColumnType::Number, 7});
    row.push_back(report::Value::number(1000001));
    return report::MemoryRowSource(columns, {row});
}

}  // namespace

class VoucherFormsTest : public QObject {
    Q_OBJECT
private slots:
    void aPreprintedFormPrintsOnlyTheValuesShiftedByTheOffset() {
        testing_support::TempDir dir;
        const std::string source = GO_SOURCE_DIR;
        const auto made =
            runCommand("python3 " + quoted(source + "/install/make_voucher_layouts.py") + " " +
                       quoted(dir.path()) + " --preprinted 4 6");
        QVERIFY2(made.exitCode == 0, made.output.c_str());

        report::NamedValues values;
        values.set("tst1_orvel", report::Value::text(text::encodeFromUtf8("台北市藥師公會")));
        report::FunctionRegistry functions;
        ledger_reports::registerAmountText(functions);
        std::vector<std::string> pdfs;
        for (const std::string& layout :
             {source + "/install/layouts/voucher.rpt.json", dir.file("voucher.rpt.json")}) {
            report::MemoryRowSource rows = oneSheet();
            report::RunInput in;
            in.layoutPath = layout;
            in.rows = &rows;
            in.values = &values;
            in.functions = &functions;
            pdfs.push_back(dir.file(std::to_string(pdfs.size()) + ".pdf"));
            auto written = report::writePdfFile(in, pdfs.back());
            QVERIFY2(written.isOk(), written.status().message().c_str());
        }
        // The values print on both, moved by (4 mm, 6 mm) on the form.
        for (const char* value : {"1000001", "350"}) {
            const Word plain = wordIn(pdfs[0], value);
            const Word form = wordIn(pdfs[1], value);
            QVERIFY2(plain.x >= 0 && form.x >= 0, value);
            QVERIFY(std::abs(form.x - plain.x - 4 * 72 / 25.4) < 0.5);
            QVERIFY(std::abs(form.y - plain.y - 6 * 72 / 25.4) < 0.5);
        }
        // The form's own captions print on plain paper only.
        for (const char* caption : {"傳票編號：", "新台幣", "理事長"}) {
            QVERIFY2(wordIn(pdfs[0], caption).x >= 0, caption);
            QVERIFY2(wordIn(pdfs[1], caption).x < 0, caption);
        }
    }
};

QTEST_MAIN(VoucherFormsTest)
#include "voucher_forms_qtest.moc"
