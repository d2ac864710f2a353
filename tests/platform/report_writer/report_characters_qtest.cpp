// User-defined Big5 codes on paper: mapped by the installation's table they print as their
// character (and the text layer holds it); unmapped they print from the installation's
// user-character font, or as the code in a box that the run reports.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/report_writer/page_painter.h"
#include "platform/report_writer/pdf_output.h"
#include "platform/report_writer/report_font.h"
#include "platform/text/user_characters.h"
#include "tests/platform/report_writer/tiny_font.h"

using namespace go::report;

namespace {

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return QStringLiteral("<pdftotext did not finish>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A page with one line: 臺北 FA40 市.
Document onePage() {
    Document doc;
    PageItem item;
    item.x = 20, item.y = 20, item.w = 100, item.h = 8;
    item.lines = {"\xBB\x4F\xA5\x5F\xFA\x40\xA5\xAB"};
    doc.pages.push_back(Page{1, {item}});
    return doc;
}

// Darkness of the cell where the user-defined character stands, at 300 dpi.
int inkInCell(const Document& doc, const ReportFonts& fonts) {
    const double k = 300 / 25.4;
    QImage img(static_cast<int>(doc.width * k), static_cast<int>(doc.height * k),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        paintPage(p, doc.pages[0], k, fonts);
    }
    const PageItem& item = doc.pages[0].items[0];
    const double byteW = byteWidthMm(item.font) * k;
    int dark = 0;
    for (int y = static_cast<int>(item.y * k); y < static_cast<int>((item.y + item.h) * k); ++y)
        for (int x = static_cast<int>(item.x * k + 4 * byteW);
             x < static_cast<int>(item.x * k + 6 * byteW); ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    return dark;
}

}  // namespace

class ReportCharactersTest : public QObject {
    Q_OBJECT
private slots:
    void mappedCodePrintsItsCharacter();
    void unmappedCodeWithoutAFontIsABoxedCode();
    void unmappedCodePrintsFromTheUserCharacterFont();
    void cleanup() { go::text::installUserCharacters({}); }

private:
    QTemporaryDir m_dir;
};

void ReportCharactersTest::mappedCodePrintsItsCharacter() {
    go::text::UserCharacters table;
    QVERIFY(table.add(U'堃', 0xFA40).isOk());
    go::text::installUserCharacters(std::move(table));
    const Document doc = onePage();
    auto fonts = ReportFonts::load(doc, {});
    QVERIFY(fonts.isOk());
    QVERIFY(fonts->placeholders(doc).empty());
    const QString pdf = m_dir.filePath(QStringLiteral("mapped.pdf"));
    QVERIFY(writePdf(doc, *fonts, pdf.toStdString()).isOk());
    QCOMPARE(pdfText(pdf), QStringLiteral("臺北堃市"));
}

void ReportCharactersTest::unmappedCodeWithoutAFontIsABoxedCode() {
    const Document doc = onePage();
    // A user-character font named but not there is no font: the code prints in a box.
    auto fonts = ReportFonts::load(doc, m_dir.filePath(QStringLiteral("none.ttf")).toStdString());
    QVERIFY(fonts.isOk());
    QVERIFY(!fonts->hasUserCharacterFont());
    QCOMPARE(fonts->placeholders(doc), (std::vector<uint16_t>{0xFA40}));
    const QString pdf = m_dir.filePath(QStringLiteral("boxed.pdf"));
    QVERIFY(writePdf(doc, *fonts, pdf.toStdString()).isOk());
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("FA40")), qPrintable(text));
    for (QChar c : text) QVERIFY2(c.unicode() < 0xE000 || c.unicode() > 0xF8FF, "private use");
    const int ink = inkInCell(doc, *fonts);
    QVERIFY2(ink > 50 && ink < 600, qPrintable(QString::number(ink)));  // an outline, not a glyph
}

void ReportCharactersTest::unmappedCodePrintsFromTheUserCharacterFont() {
    const Document doc = onePage();
    const QString path = m_dir.filePath(QStringLiteral("userchars.ttf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const std::string bytes = go::testing_support::squareGlyphFont("Go Test User Chars", {0xE000});
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    auto fonts = ReportFonts::load(doc, path.toStdString());
    QVERIFY2(fonts.isOk(), fonts.status().message().c_str());
    QVERIFY(fonts->hasUserCharacterFont());
    QVERIFY(fonts->hasGlyph(0xE000));
    QVERIFY(!fonts->hasGlyph(0xE001));
    QVERIFY(fonts->placeholders(doc).empty());
    // The square glyph (0.7 em a side) is solid: far more ink than a boxed code.
    const int ink = inkInCell(doc, *fonts);
    QVERIFY2(ink > 700, qPrintable(QString::number(ink)));
    const QString pdf = m_dir.filePath(QStringLiteral("userfont.pdf"));
    QVERIFY(writePdf(doc, *fonts, pdf.toStdString()).isOk());
    const QString text = pdfText(pdf);
    QVERIFY2(text.startsWith(QStringLiteral("臺北")) && text.endsWith(QStringLiteral("市")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("FA40")));
}

QTEST_MAIN(ReportCharactersTest)
#include "report_characters_qtest.moc"
