// Painted output: the PDF text layer, a rendered roster read back with pdftotext, the preview
// window, and the call that returns when the preview closes.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/report_writer/layout_file.h"
#include "platform/report_writer/memory_row_source.h"
#include "platform/report_writer/pdf_output.h"
#include "platform/report_writer/report_font.h"
#include "platform/report_writer/report_preview.h"
#include "platform/report_writer/report_writer.h"
#include "platform/text/cp950.h"

using namespace go::report;

namespace {

// Report values and page lines hold Big5 bytes, while literals here are UTF-8, so text is
// converted before it goes into a row or an item.
std::string big5(const QString& s) {
    return go::text::encodeFromUtf8(s.toStdString());
}

// The -layout option keeps the columns of a line side by side, and "-" sends the text to standard
// output, with a form feed after each page. If the program is missing or too slow, a marker text
// comes back, so the comparison fails with a readable reason.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return QStringLiteral("<pdftotext did not finish>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Members as the demo data has them: number, name, pharmacy, telephone, address.
MemoryRowSource members(int count) {
    const QStringList surnames = {"陳", "林", "黃", "張", "李", "王", "吳", "劉", "蔡", "楊"};
    const QStringList given = {"志明", "淑芬", "建宏", "美玲", "俊傑", "雅婷", "家豪", "怡君"};
    const QStringList streets = {"中正路", "民生東路", "復興南路", "中山北路", "和平西路"};
    const QStringList towns = {"臺北市大安區", "臺北市中山區", "新北市板橋區", "臺北市信義區"};
    std::vector<std::vector<Value>> rows;
    // Each value is worked out from the row number, so a run can be repeated and its text
    // predicted. Row 0 is 0001, 陳志明, 志安藥局, (02)27000000, 臺北市大安區中正路1號1樓, which the roster test
    // looks for.
    for (int i = 0; i < count; ++i) {
        // The steps of 3 and 5 share no factor with the eight given names, so all of them come up,
        // in a different order than the surnames.
        const QString name = surnames[i % surnames.size()] + given[(i * 3) % given.size()];
        const QString shop = given[(i * 5) % given.size()].left(1) + QStringLiteral("安藥局");
        // The number is filled with zeros to four digits. The name is padded to six characters, as
        // a fixed-width field would hold it: three ideographs and three blanks are nine bytes in
        // Big5, within the column's 12.
        rows.push_back(
            {Value::text(QStringLiteral("%1").arg(i + 1, 4, 10, QChar('0')).toStdString()),
             Value::text(big5(name.leftJustified(6))), Value::text(big5(shop)),
             Value::text(QStringLiteral("(02)%1").arg(27000000 + i * 7919).toStdString()),
             Value::text(big5(towns[i % towns.size()] + streets[i % streets.size()] +
                              QStringLiteral("%1號%2樓").arg(i * 7 % 300 + 1).arg(i % 9 + 1)))});
    }
    return MemoryRowSource({{"indx", ColumnType::Text, 4},
                            {"name", ColumnType::Text, 12},
                            {"bname", ColumnType::Text, 40},
                            {"htel", ColumnType::Text, 15},
                            {"addr", ColumnType::Text, 60}},
                           std::move(rows));
}

// GO_SOURCE_DIR must be a string literal from the build, since it is joined with the rest at
// compile time. The tests read the layout from the source tree, so changing its headings, notes or
// element order can break the expected texts below.
QString sampleLayout() {
    return QStringLiteral(GO_SOURCE_DIR "/install/layouts/roster_sample.rpt.json");
}

}  // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT
private slots:
    void fontIsInstalled();
    void textLayerHoldsThePrintedCharacters();
    void rosterReadsBack();
    void previewNavigatesZoomsPrintsAndSaves();
    void previewCallReturnsWhenClosed();
    void layoutFaultComesBeforeAnyWindow();
    void callerIsToldWhetherThePagesWentOut();

private:
    // Shared by the tests, so each gives its files names that do not clash with the others. The
    // folder is removed with the test object.
    QTemporaryDir m_dir;
};

// QFontInfo gives the family that was really matched, not the one asked for, so a substitute
// chosen by the system fails here before the other tests give confusing results.
void ReportPdfTest::fontIsInstalled() {
    Document doc;
    PageItem item;
    item.lines = {"x"};
    doc.pages.push_back(Page{1, {item}});
    auto fonts = ReportFonts::load(doc, {});
    QVERIFY2(fonts.isOk(), fonts.status().message().c_str());
    QCOMPARE(QFontInfo(fonts->font(FontSpec{}, 4)).family(), QStringLiteral("AR PL UMing TW"));
}

void ReportPdfTest::textLayerHoldsThePrintedCharacters() {
    // Ideographs that some CJK fonts store as Kangxi radicals, with ordinary text around them.
    const QString sample = QStringLiteral("一小大人口十八入 臺北市藥師公會 123,456 元");
    Document doc;
    Page page{1, {}};
    PageItem item;
    item.x = 20, item.y = 20, item.w = 170, item.h = 8;
    item.lines = {big5(sample)};
    page.items.push_back(item);
    // The page already holds a copy of the item, so changing the face and the height here makes a
    // second line and leaves the first as it was.
    item.font.family = "AR PL UKai TW";
    item.y = 40;
    page.items.push_back(item);
    doc.pages.push_back(page);
    const QString pdf = m_dir.filePath(QStringLiteral("sample.pdf"));
    auto fonts = ReportFonts::load(doc, {});
    QVERIFY(fonts.isOk());
    QVERIFY(writePdf(doc, *fonts, pdf.toStdString()).isOk());
    QStringList lines = pdfText(pdf).split(QLatin1Char('\n'));
    // Drops blank lines and the form feed at the end of the page, which counts as white space when
    // trimmed.
    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    QCOMPARE(lines.size(), 2);
    for (const QString& line : lines) {
        QCOMPARE(line.trimmed(), sample);
        // 2F00 to 2FDF are the Kangxi radicals. They look like the ideographs, but a search for
        // the ordinary character would not find them.
        for (QChar c : line) QVERIFY2(c.unicode() < 0x2F00 || c.unicode() > 0x2FDF, "radical");
    }
}

void ReportPdfTest::rosterReadsBack() {
    MemoryRowSource rows = members(60);
    const QString pdf = m_dir.filePath(QStringLiteral("roster.pdf"));
    RunInput in{sampleLayout().toStdString(), &rows, nullptr, nullptr, nullptr, {}, {}};
    const auto s = writePdfFile(in, pdf.toStdString());
    QVERIFY2(s.isOk(), s.status().message().c_str());
    const QString text = pdfText(pdf);
    // A form feed follows the last page too, so without SkipEmptyParts there would be an empty
    // third part.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    // The checks on the two pages separate what prints once from what repeats: the notice stands
    // on the first page, the total on the last, and the column headings on both.
    QVERIFY(pages[0].contains(QStringLiteral("會 員 名 冊")));
    QVERIFY(pages[0].contains(QStringLiteral("本名冊僅供會務聯繫使用")));
    QVERIFY(!pages[1].contains(QStringLiteral("本名冊僅供會務聯繫使用")));
    QVERIFY(pages[1].contains(QStringLiteral("第 2 頁")));
    QVERIFY(pages[0].contains(QStringLiteral("會員編號")));
    QVERIFY(pages[1].contains(QStringLiteral("會員編號")));
    QVERIFY(pages[1].contains(QStringLiteral("會員合計 60 人")));
    QVERIFY(!pages[0].contains(QStringLiteral("會員合計")));
    // A row reads back whole, its columns in order.
    QRegularExpression row(QStringLiteral(
        "0001\\s+陳志明\\s+志安藥局\\s+\\(02\\)27000000\\s+臺北市大安區中正路1號1樓"));
    // The pattern allows any run of blanks between columns, because pdftotext chooses their number
    // from the positions on the page.
    QVERIFY2(row.match(pages[0]).hasMatch(), qPrintable(pages[0].left(800)));
    QVERIFY(pages[1].contains(QStringLiteral("0060")));

    // Pictures of the pages for a person to look at, when pdftoppm is there.
    QProcess ppm;
    // Written to the working folder and not to the temporary one, so the pictures are still there
    // after the test.
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), pdf,
               QDir::current().filePath(QStringLiteral("roster_sample"))});
    // Without pdftoppm the wait returns false and the check is skipped; the pictures are an extra
    // and not a condition for passing.
    if (ppm.waitForFinished(60000)) QVERIFY(QFile::exists(QStringLiteral("roster_sample-1.png")));
    QFile::copy(pdf, QDir::current().filePath(QStringLiteral("roster_sample.pdf")));
}

void ReportPdfTest::previewNavigatesZoomsPrintsAndSaves() {
    MemoryRowSource rows = members(60);
    RunInput in{sampleLayout().toStdString(), &rows, nullptr, nullptr, nullptr, {}, {}};
    auto doc = layOutFile(in);
    QVERIFY(doc.isOk());
    auto fonts = ReportFonts::load(*doc, {});
    QVERIFY(fonts.isOk());
    // The window gets a finished document and loaded fonts, so paging and zooming need no further
    // look at the rows.
    ReportPreview preview(*doc, *fonts, QStringLiteral("會員名冊"));
    QVERIFY(!preview.printed() && !preview.savedPdf());
    QCOMPARE(preview.pageCount(), 2);
    QCOMPARE(preview.currentPage(), 1);
    // Buttons are found by object name, so renaming one in the window makes this return null.
    auto* next = preview.findChild<QPushButton*>(QStringLiteral("next"));
    auto* prev = preview.findChild<QPushButton*>(QStringLiteral("previous"));
    QVERIFY(!prev->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 2);
    QVERIFY(!next->isEnabled());
    // Called directly, since the disabled button would no longer pass a click on; the page must
    // stay at the last one.
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    const QSize normal = preview.shownImage().size();
    preview.setZoom(2.0);
    // Two pixels are allowed for rounding the page size at each zoom.
    QVERIFY(qAbs(preview.shownImage().width() - normal.width() * 2) <= 2);
    // The page shows ink: text and rules are painted.
    const QImage img = preview.shownImage();
    // Looks at each third pixel both ways, about one in nine, which is enough to tell a painted
    // page from a blank one.
    int dark = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) dark += qGray(img.pixel(x, y)) < 128;
    QVERIFY(dark > 100);

    const QString saved = m_dir.filePath(QStringLiteral("saved.pdf"));
    // Takes the place of the file dialog, which would wait for a user.
    preview.askPdfPath = [&] { return saved; };
    QTest::mouseClick(preview.findChild<QPushButton*>(QStringLiteral("savePdf")), Qt::LeftButton);
    QVERIFY(pdfText(saved).contains(QStringLiteral("會員合計 60 人")));
    // The two flags are separate: saving must not count as printing.
    QVERIFY(preview.savedPdf() && !preview.printed());

    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    // Takes the place of the print dialog. It sends the printer's output to a PDF file that can be
    // read back, and returning true stands for the user pressing OK.
    preview.askPrinter = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printed);
        return true;
    };
    QTest::mouseClick(preview.findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
    // One form feed a page, so both pages were printed and not just the one on show.
    QCOMPARE(pdfText(printed).count(QLatin1Char('\f')), 2);
    QVERIFY(preview.printed());
}

void ReportPdfTest::previewCallReturnsWhenClosed() {
    MemoryRowSource rows = members(3);
    RunInput in{sampleLayout().toStdString(), &rows, nullptr, nullptr, nullptr, {}, {}};
    bool shown = false;
    // Queued before the call, because printWithPreview does not return until the window closes;
    // the timer fires inside the window's own event loop and presses the button there.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        shown = w != nullptr;
        if (w) w->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    const auto s = printWithPreview(in, QStringLiteral("會員名冊"));
    QVERIFY(s.isOk());
    QVERIFY(shown);
    // Closing the window is a normal result with its own outcome, not a fault.
    QVERIFY(s->outcome == PrintOutcome::Closed);
    QVERIFY(rows.atEnd());
}

void ReportPdfTest::layoutFaultComesBeforeAnyWindow() {
    // The source has just the first of the roster's columns, so the first detail element compiles
    // and the second fails on 'name'. No timer waits to close a window, so a preview opened by
    // mistake would keep the call from returning.
    MemoryRowSource rows({{"indx", ColumnType::Text, 4}}, {{Value::text("0001")}});
    RunInput in{sampleLayout().toStdString(), &rows, nullptr, nullptr, nullptr, {}, {}};
    const auto r = printWithPreview(in, QStringLiteral("x"));
    QVERIFY(!r.isOk());
    const go::Status s = r.status();
    QVERIFY2(QString::fromStdString(s.message())
                 .contains(QStringLiteral("roster_sample.rpt.json: detail.elements[1].expr: at "
                                          "offset 5: unknown column or variable 'name'")),
             s.message().c_str());
    QVERIFY(rows.atFirst());  // nothing was evaluated
}

void ReportPdfTest::callerIsToldWhetherThePagesWentOut() {
    // A layout whose function stamps each row: the writes come back only when the user saved
    // or printed, so a preview closed without either stamps nothing.
    const QString layout = m_dir.filePath(QStringLiteral("stamp.rpt.json"));
    QFile f(layout);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The raw string needs the J delimiter because the layout itself contains a parenthesis
    // followed by a double quote, which would end a plain one.
    f.write(R"J({"detail": {"height": 6, "elements": [
        {"type": "field", "x": 0, "y": 0, "w": 40, "h": 5, "expr": "indx + str(stamp(), 3)"}]}})J");
    f.close();
    FunctionRegistry functions;
    functions.add("stamp", {ValueType::Number, 0, 0,
                            [](CallContext& c, std::span<const Value>) -> go::Result<Value> {
                                // The write is handed to the run and comes back in the result's
                                // list; the row source is not changed here.
                                c.write("pgno", Value::number(c.page));
                                return Value::number(c.page);
                            }});
    struct Case {
        // Both dialogs are replaced for each case, and a null button means that the window is
        // closed straight away.
        const char* button;  // pressed before closing, or nothing
        PrintOutcome outcome;
    } cases[] = {{nullptr, PrintOutcome::Closed},
                 {"savePdf", PrintOutcome::SavedPdf},
                 {"print", PrintOutcome::Printed}};
    for (const Case& c : cases) {
        MemoryRowSource rows = members(3);
        RunInput in{layout.toStdString(), &rows, nullptr, &functions, nullptr, {}, {}};
        const QString out = m_dir.filePath(QStringLiteral("out.pdf"));
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!w) return;
            w->askPdfPath = [&] { return out; };
            w->askPrinter = [&](QPrinter& p) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(out);
                return true;
            };
            if (c.button) w->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
            // Closing comes last in each case, so the outcome has to remember an earlier save or
            // print and not report Closed.
            w->findChild<QPushButton*>(QStringLiteral("close"))->click();
        });
        auto r = printWithPreview(in, QStringLiteral("x"));
        QVERIFY2(r.isOk(), r.status().message().c_str());
        QVERIFY(r->outcome == c.outcome);
        QCOMPARE(r->wentOut(), c.button != nullptr);
        // Three rows are evaluated in each case and each asks for a write, but the list stays
        // empty unless the pages went out.
        QCOMPARE(r->writes.size(), c.button ? size_t{3} : size_t{0});
        // Record numbers count from 1, so the third write belongs to record 3.
        if (c.button) QCOMPARE(r->writes[2].record, 3u);
    }
}

QTEST_MAIN(ReportPdfTest)
#include "report_pdf_qtest.moc"
