// The installed member layouts over a demo register of 45 members, printed from the browse and
// the change query to PDF files as a user's print would lay them out: the text layer holds what
// each row prints, in row order, with no radical code points; the sign-in sheet runs to three
// pages of twenty lines; labels and envelopes keep every word inside their label or envelope;
// the general report prints only the columns chosen; the change report shows the date of the
// change before each one.

#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "forms/program.h"
#include "members/member_browse_rows.h"
#include "members/member_print_files_view.h"
#include "members/member_print_tour.h"
#include "members/member_search_parts.h"
#include "members/member_search_view.h"
#include "platform/expr/value.h"
#include "platform/report_writer/report_preview.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "setup/data_directory_setup.h"
#include "tests/members/member_search_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/temp_dir.h"

using namespace go;
using namespace go::members;
using testing_support::pdfPageTexts;
using testing_support::PdfWord;
using testing_support::pdfWords;

namespace {

// The set every form prints from. 45 makes both sheet kinds end on a part-filled page: the sign-in
// sheet has 20 lines a page, so 45 is 20 + 20 + 5, and the envelope prints come to 45 pages, one
// for a member.
constexpr int kMembers = 45;

// A text without any blank: what a page shows, whatever its line breaks.
std::string ink(std::string_view s) {
    std::string out;
    // Going byte by byte cannot tear a Chinese character apart: the bytes of a multi-byte UTF-8
    // character are all 0x80 or above, and the blanks dropped here are ASCII.
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f') out += c;
    // The ideographic space is a blank too.
    for (size_t at = out.find("\u3000"); at != std::string::npos; at = out.find("\u3000"))
        out.erase(at, 3);
    return out;
}

// Nothing is put between the pages, so a search can run on from one page into the next.
std::string joined(const std::vector<std::string>& pages) {
    std::string all;
    for (const std::string& p : pages) all += p;
    return all;
}

// What a cell prints: its Big5 text without surrounding blanks, as UTF-8.
std::string printed(const xbase::Cursor& rows, size_t row, const char* column) {
    // The trim works on the Big5 bytes before they are decoded, so a value padded to its column
    // width compares as the bare text. A blank cell gives an empty string, which callers use to
    // pass over it.
    return text::decodeToUtf8(text::trim(cellText(rows, row, column)));
}

// Parsing is told not to throw: an unreadable file gives a null value and malformed text a
// discarded one. Neither is an object, so callers check is_object() before they index into the
// result.
nlohmann::json layoutJson(const std::string& path) {
    Result<std::string> bytes = readWholeFile(FileSystem::real(), path);
    return bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
}

}  // namespace

class MemberLayoutsTest : public QObject {
    Q_OBJECT

    testing_support::TempDir m_tmp;
    // 2024 is year 113 of the ROC calendar (2024 - 1911), the year the printed dates and headings
    // are checked against.
    data::FixedClock m_clock{{2024, 6, 30}};
    // The data directory, which also holds the installed layouts the tests read back, and the
    // directory the PDFs go to.
    std::string m_data, m_pdf;
    std::unique_ptr<forms::Program> m_program;
    ui::ScriptedDialogs m_dialogs;
    // Does not own the printer, which initTestCase hands on to openMemberBrowse. The tests use it
    // to find the PDFs written and to print the change reports.
    PdfFilePrinter* m_printer = nullptr;
    std::shared_ptr<BrowseParts> m_browse;

    // Finds a print by its whole path, so the stem must include the suffix a repeated print gets,
    // as in "mprn11_2". Gives null when no such print was made. The pointer leads into the
    // printer's own list, so look it up again after printing more.
    const PdfFilePrinter::Written* written(const std::string& stem) const {
        for (const PdfFilePrinter::Written& w : m_printer->written())
            if (w.path == m_pdf + "/" + stem + ".pdf") return &w;
        return nullptr;
    }

private slots:
    // Qt Test runs initTestCase first and the other slots in the order declared here, with a slot
    // that has a _data twin run once for each of its rows. If initTestCase fails, the tests are
    // not run at all.
    void initTestCase();
    void everyFormPrintsItsRowsInOrder_data();
    void everyFormPrintsItsRowsInOrder();
    void rowTextStaysInItsColumn_data();
    void rowTextStaysInItsColumn();
    void countPageCarriesTheRosterTotal();
    void signInSheetIsThreePagesOfTwenty();
    void labelsStayInsideTheirLabels();
    void envelopesStayInsideTheEnvelope_data();
    void envelopesStayInsideTheEnvelope();
    void generalReportPrintsOnlyTheChosenColumns();
    void changeReportsShowThePreviousChange();
    void pagePicturesArePaperSized();
    void previewShowsTheSignInSheet();
};

// Builds a demo data directory, narrows its register to kMembers rows and prints the browse's
// forms in one go. Most tests after it print nothing themselves: they look up a PDF by its stem
// and compare it with rows asked of the same browse.
void MemberLayoutsTest::initTestCase() {
    setup::SetupOptions o;
    o.dir = m_data = m_tmp.file("data");
    // The layouts start out in the source tree's install directory, but the tests read them from
    // m_data, where setup puts them.
    o.installDir = GO_SOURCE_DIR "/install";
    o.demo = true;
    o.today = m_clock.today();
    // Twice the rows needed, 90 for 45, leaves room for members that do not come through; the row
    // count check further down fails if fewer than kMembers remain.
    o.members = 2 * kMembers;  // some of them withdrawn
    const Status made = setup::setupDataDirectory(FileSystem::real(), o).status();
    QVERIFY2(made.isOk(), made.message().c_str());
    m_pdf = m_tmp.file("pdf");
    QVERIFY(FileSystem::real().makeDirectory(m_pdf).isOk());
    m_program = std::make_unique<forms::Program>(m_data, m_clock, xbase::EngineOptions{false});
    Result<std::shared_ptr<MemberReading>> reading =
        openMemberReading(m_program->mainWorkspace, m_data, m_clock);
    QVERIFY2(reading.isOk(), reading.status().message().c_str());
    Result<xbase::Cursor> register_ = wholeRegister(**reading);
    QVERIFY(register_.isOk());
    // Cutting the register to a fixed count is what lets later tests expect exact numbers of
    // pages, labels and sign-in rows.
    Result<xbase::Cursor> all = firstRows(*register_, kMembers);
    QVERIFY(all.isOk());
    QCOMPARE(all->rowCount(), size_t(kMembers));
    auto printer = std::make_unique<PdfFilePrinter>(m_data, m_pdf, &m_clock);
    // The raw pointer has to be taken before the move below, which leaves the unique_ptr empty.
    m_printer = printer.get();
    // The title and the year 113 given here are what countPageCarriesTheRosterTotal looks for on
    // the count pages.
    m_browse = openMemberBrowse(*reading, m_dialogs, std::move(printer), std::move(*all),
                                "繳費名冊", ReportYears::from(113), {});
    printEveryBrowseForm(*m_browse->browse, text::encodeFromUtf8("會員大會簽到簿"));
    // No form should raise a message while printing, so the first one found ends the setup and
    // shows its text as the reason.
    for (const ui::Message& m : m_dialogs.messages()) QFAIL(m.text.c_str());
}

void MemberLayoutsTest::everyFormPrintsItsRowsInOrder_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("rows");  // roster option, or -lblno for label rows, 0 for the set
    QTest::addColumn<QStringList>("columns");
    // The stem serves both as the name of the test row and as the PDF to look up.
    auto row = [](const char* stem, int rows, QStringList columns) {
        QTest::newRow(stem) << QString::fromLatin1(stem) << rows << columns;
    };
    row("MPRN12_2", 1, {"name", "bname", "baddr", "otel", "date"});
    row("MPRN12_1m", 2, {"name", "inday", "htel", "addr"});
    row("MPRN12_3", 3, {"name", "addr", "htel", "cellphone", "date"});
    row("MPRN12_3_2", 4, {"name", "addr", "date"});
    row("basic1", 0, {"name", "id", "addr", "idaddr", "bname", "baddr", "bidno", "grad"});
    row("mprn14_m", 0, {"name", "bname", "otel", "baddr", "addr"});
    row("MPRN15", 0, {"name", "htel", "addr"});
    row("MPRN17", 0, {"name", "bname", "otel", "baddr"});
    row("MPRN16", 0, {"name", "bname"});
    row("mprn11", 0, {"name", "birday", "grad", "bidno", "bname", "addr", "htel", "inday"});
    // A negative number picks the label kind: -2 asks for labelRows(2). mprn_5800_2 and
    // mprn_5800_1_2 are second prints of a layout already used, while mprn_1310_2 is a layout of
    // its own.
    row("mprn_5800", -1, {"bname", "baddr"});
    row("mprn_5800_2", -2, {"bname", "baddr"});
    row("mprn_5800_1", -1, {"bname", "baddr"});
    row("mprn_5800_1_2", -2, {"bname", "baddr"});
    row("mprn_1310_2", -1, {"bname"});
    row("mprn_1310", -2, {"bname"});
}

// Fetches the rows again from the browse and looks for them in the PDF's text: the membership
// number of each row, then whole column values for three sample rows.
void MemberLayoutsTest::everyFormPrintsItsRowsInOrder() {
    QFETCH(QString, stem);
    QFETCH(int, rows);
    QFETCH(QStringList, columns);
    MemberBrowse& b = *m_browse->browse;
    // The sign of rows picks the source: 4 gives rosterRows(4), -2 gives labelRows(2), and 0 gives
    // a copy of the browse's set.
    Result<xbase::Cursor> expected = rows > 0   ? b.rosterRows(rows)
                                     : rows < 0 ? b.labelRows(-rows)
                                                : copyRows(b.set(), "mrpt");
    QVERIFY(expected.isOk());
    // Without a row the loops below would check nothing, and n - 1 would wrap round to a huge
    // index.
    QVERIFY(expected->rowCount() > 0);
    const PdfFilePrinter::Written* w = written(stem.toStdString());
    QVERIFY2(w != nullptr, qPrintable(stem));
    const std::vector<std::string> pages = pdfPageTexts(w->path);
    QVERIFY(!pages.empty());
    const std::string all = joined(pages);
    // A glyph can look right on paper and still stand in the text layer as a look-alike radical
    // code point, and then a search of the PDF for the ordinary character misses it.
    QVERIFY2(!testing_support::hasRadicalCodePoint(all), qPrintable(stem));
    const std::string shown = ink(all);
    // Every member number in row order; the sample rows with each of their columns, whole, or
    // as the writer reports it cut to fit.
    size_t from = 0;
    // Each search starts just behind the last hit, so the numbers must turn up in row order: with
    // one found at 100, the next is looked for from 104. A number that is missing or stands too
    // early fails the test.
    for (size_t r = 0; r < expected->rowCount(); ++r) {
        const std::string indx = printed(*expected, r, "indx");
        const size_t at = shown.find(indx, from);
        QVERIFY2(at != std::string::npos, (stem.toStdString() + " row " + indx).c_str());
        from = at + indx.size();
    }
    const size_t n = expected->rowCount();
    // The first, middle and last row, which for a set of 45 are 0, 22 and 44.
    for (size_t r : {size_t(0), n / 2, n - 1}) {
        for (const QString& column : columns) {
            std::string value = printed(*expected, r, column.toLatin1().constData());
            if (value.empty()) continue;
            // A label prints the postal code apart from the address after it.
            if (rows < 0 && column == "baddr" && value.size() > 3 &&
                std::all_of(value.begin(), value.begin() + 3, ::isdigit)) {
                QVERIFY(shown.find(value.substr(0, 3)) != std::string::npos);
                // What is left is matched on its own: a value of 106 followed by a street is
                // looked for first as 106 and then as the street without it.
                value.erase(0, 3);
            }
            // A shortened value passes on two conditions: the writer listed this very value among
            // its cuts, and the shortened text it reports is on the page. Text lost without a
            // report still fails.
            const bool cut =
                std::any_of(w->result.cuts.begin(), w->result.cuts.end(), [&](auto& c) {
                    return ink(text::decodeToUtf8(c.whole)) == ink(value) &&
                           shown.find(ink(text::decodeToUtf8(c.printed))) != std::string::npos;
                });
            QVERIFY2(cut || shown.find(ink(value)) != std::string::npos,
                     (stem.toStdString() + " row " + std::to_string(r) + " " +
                      column.toStdString() + ": " + value)
                         .c_str());
        }
    }
}

void MemberLayoutsTest::rowTextStaysInItsColumn_data() {
    QTest::addColumn<QString>("stem");
    // Each name is used twice, for the layout file ending in .rpt.json and for the PDF, so it has
    // to be a stem without a repeat suffix.
    for (const char* stem :
         {"MPRN12_2", "MPRN12_1m", "MPRN12_3", "mprn14_m", "MPRN15", "MPRN17", "MPRN16", "mprn11"})
        QTest::newRow(stem) << QString::fromLatin1(stem);
}

void MemberLayoutsTest::rowTextStaysInItsColumn() {
    // The fields of a row stand side by side, and between the page header and the page footer
    // every word lies inside one element of the detail or summary band, left to right: no text
    // runs into the next column.
    QFETCH(QString, stem);
    const nlohmann::json json = layoutJson(m_data + "/" + stem.toStdString() + ".rpt.json");
    QVERIFY(json.is_object());
    const auto& page = json["page"];
    const bool landscape = page["orientation"] == "landscape";
    // The paper is A4 measured in millimetres. Only its height is needed, to place the footer; the
    // columns are measured from the left margin.
    const double height = landscape ? 210 : 297;
    // Element positions count from the margin and word positions from the edge of the paper, so
    // the margins are added before the two are compared.
    const double left = page["margins"]["left"], top = page["margins"]["top"];
    const double bodyTop = top + json["page_header"]["height"].get<double>();
    const double bodyBottom = height - page["margins"]["bottom"].get<double>() -
                              json["page_footer"]["height"].get<double>();
    std::vector<std::pair<double, double>> spans;
    // A layout may have no summary band. The contains() test has to come before the lookup,
    // because operator[] on a const json must not be given a missing key.
    for (const char* band : {"detail", "summary"}) {
        if (!json.contains(band)) continue;
        // Elements of other types add no span, so a word that lies only inside one of those still
        // fails.
        for (const auto& e : json[band]["elements"])
            if (e["type"] == "field" || e["type"] == "text")
                spans.emplace_back(left + e["x"].get<double>(),
                                   left + e["x"].get<double>() + e["w"].get<double>());
    }
    // The columns of a row do not overlap where they share a line.
    const auto& row = json["detail"]["elements"];
    // Starting j at i + 1 compares each pair of elements once and no element with itself.
    for (size_t i = 0; i < row.size(); ++i)
        for (size_t j = i + 1; j < row.size(); ++j) {
            const auto &a = row[i], &b = row[j];
            if (a["type"] != "field" || b["type"] != "field") continue;
            const double ay = a["y"], ah = a["h"], by = b["y"], bh = b["h"];
            const double ax = a["x"], aw = a["w"], bx = b["x"], bw = b["w"];
            // Fields that only touch are not on the same line: with y 0, h 5 and y 5, h 5 the
            // first test 0 < 10 holds, but the second, 5 < 5, does not. Fields that do share a
            // line pass when one ends where the other starts or before it, so x 20, w 30 may be
            // followed by x 50.
            const bool shareLine = ay < by + bh && by < ay + ah;
            QVERIFY2(!shareLine || ax + aw <= bx || bx + bw <= ax,
                     (stem.toStdString() + ": " + a["expr"].get<std::string>() + " and " +
                      b["expr"].get<std::string>())
                         .c_str());
        }
    const PdfFilePrinter::Written* w = written(stem.toStdString());
    QVERIFY(w != nullptr);
    // Millimetres allowed for word boxes that are measured slightly wider than the printed text.
    constexpr double kSlack = 0.3;
    size_t checked = 0;
    for (const PdfWord& word : pdfWords(w->path)) {
        // Words that start above the body or end below it belong to the page header and footer,
        // which follow columns of their own.
        if (word.y0 < bodyTop - kSlack || word.y1 > bodyBottom + kSlack) continue;
        ++checked;
        // One span has to hold both ends of the word. A word that begins in one column and ends in
        // the next fails, even if the two spans together cover it.
        const bool inside = std::any_of(spans.begin(), spans.end(), [&](const auto& span) {
            return word.x0 >= span.first - kSlack && word.x1 <= span.second + kSlack;
        });
        QVERIFY2(
            inside,
            (stem.toStdString() + " page " + std::to_string(word.page) + ": " + word.text).c_str());
    }
    // A page with no word in its body would otherwise pass without anything having been compared.
    QVERIFY(checked > 0);
}

void MemberLayoutsTest::countPageCarriesTheRosterTotal() {
    // One count page before each of the four rosters, with the roster's own row count.
    for (int option = 1; option <= 4; ++option) {
        Result<xbase::Cursor> roster = m_browse->browse->rosterRows(option);
        QVERIFY(roster.isOk());
        // The second argument counts from 0, so option 1 asks for 0 and option 4 for 3. This
        // relies on the setup having printed the rosters in option order.
        const PdfFilePrinter::Written* w = written(printFileStem("mprn_cnt", option - 1));
        QVERIFY(w != nullptr);
        const std::vector<std::string> pages = pdfPageTexts(w->path);
        QCOMPARE(pages.size(), size_t(1));
        const std::string shown = ink(pages[0]);
        // Both sides go through ink(), so blanks the layout puts around the number do not matter.
        QVERIFY(shown.find(ink("名冊人數：" + std::to_string(roster->rowCount()) + "人")) !=
                std::string::npos);
        QVERIFY(shown.find("繳費名冊") != std::string::npos);
        QVERIFY(shown.find("113年度") != std::string::npos);
        // The day of the print in ROC form: 2024-06-30 is 113/06/30.
        QVERIFY(shown.find("列印日期：113/06/30") != std::string::npos);
        QVERIFY(!testing_support::hasRadicalCodePoint(pages[0]));
    }
}

void MemberLayoutsTest::signInSheetIsThreePagesOfTwenty() {
    Result<xbase::Cursor> rows = m_browse->browse->signInRows();
    QVERIFY(rows.isOk());
    // The 45 members are filled up to whole pages: the third page has 5 of them, and 15 rows
    // without a membership number bring the count to 60.
    QCOMPARE(rows->rowCount(), size_t(60));
    const PdfFilePrinter::Written* w = written("MPRN16");
    QVERIFY(w != nullptr);
    const std::vector<std::string> pages = pdfPageTexts(w->path);
    QCOMPARE(pages.size(), size_t(3));
    const std::vector<PdfWord> words = pdfWords(w->path);
    // Pages count from 0 here and in the list of page texts, but from 1 in PdfWord and in the
    // printed page number, hence the page + 1 below.
    for (size_t page = 0; page < 3; ++page) {
        QVERIFY(ink(pages[page]).find("會員大會簽到簿") != std::string::npos);
        QVERIFY(ink(pages[page]).find(ink("第 " + std::to_string(page + 1) + " 頁 / 共 3 頁")) !=
                std::string::npos);
        // The members of the page's twenty lines, and none of another page's.
        std::vector<std::string> numbers;
        // A word of exactly four digits is taken for a membership number, which leaves out the
        // single digits of the page count. The words are kept in the order they come, so the
        // comparison below checks the order of the lines too.
        for (const PdfWord& word : words)
            if (word.page == static_cast<int>(page + 1) && word.text.size() == 4 &&
                std::all_of(word.text.begin(), word.text.end(), ::isdigit))
                numbers.push_back(word.text);
        std::vector<std::string> expected;
        // The third page covers rows 40 to 59. Rows 45 to 59 are blank fill, so five numbers are
        // expected there.
        for (size_t r = page * 20; r < page * 20 + 20; ++r)
            if (!printed(*rows, r, "indx").empty()) expected.push_back(printed(*rows, r, "indx"));
        QCOMPARE(numbers, expected);
    }
}

void MemberLayoutsTest::labelsStayInsideTheirLabels() {
    // One layout file serves for both PDFs, as mprn_5800_2 is the second print of mprn_5800.
    const nlohmann::json layout = layoutJson(m_data + "/mprn_5800.lbl.json");
    QVERIFY(layout.is_object());
    const auto& g = layout["label"];
    const double left = layout["page"]["margins"]["left"], top = layout["page"]["margins"]["top"];
    const double width = g["width"], height = g["height"], gapX = g["gap_x"], gapY = g["gap_y"];
    const int columns = g["columns"], rowsPerPage = g["rows"];
    const int perPage = columns * rowsPerPage;
    for (const char* stem : {"mprn_5800", "mprn_5800_2"}) {
        const PdfFilePrinter::Written* w = written(stem);
        QVERIFY(w != nullptr);
        const std::vector<PdfWord> words = pdfWords(w->path);
        QVERIFY(!words.empty());
        std::map<int, std::set<int>> labelsOnPage;
        for (const PdfWord& word : words) {
            // The word's top left corner decides which label it belongs to; all four edges are
            // then tested against that label. With left 5, width 60 and gap 5, a word at 75 gives
            // 70 / 65, so column 1, which runs from 70 to 130. A word that starts in a gap counts
            // to the label before it and fails on its far edge.
            const int col = static_cast<int>((word.x0 - left) / (width + gapX));
            const int row = static_cast<int>((word.y0 - top) / (height + gapY));
            const double x = left + col * (width + gapX), y = top + row * (height + gapY);
            constexpr double kSlack = 0.3;  // the glyph boxes pdftotext reports are a little wide
            QVERIFY2(col >= 0 && col < columns && row >= 0 && row < rowsPerPage &&
                         word.x0 >= x - kSlack && word.x1 <= x + width + kSlack &&
                         word.y0 >= y - kSlack && word.y1 <= y + height + kSlack,
                     (std::string(stem) + " page " + std::to_string(word.page) + ": " + word.text)
                         .c_str());
            // Numbers the labels along the rows of the sheet. The set counts a label once, however
            // many words it carries.
            labelsOnPage[word.page].insert(row * columns + col);
        }
        // Full sheets, then the rest on the last one.
        const int sheets = (kMembers + perPage - 1) / perPage;
        // The sheet count is rounded up. With 24 labels to a sheet, (45 + 23) / 24 gives 2 sheets,
        // the first with 24 labels and the last with 45 - 24 = 21.
        QCOMPARE(static_cast<int>(labelsOnPage.size()), sheets);
        for (int page = 1; page <= sheets; ++page)
            QCOMPARE(static_cast<int>(labelsOnPage[page].size()),
                     page < sheets ? perPage : kMembers - perPage * (sheets - 1));
    }
}

void MemberLayoutsTest::envelopesStayInsideTheEnvelope_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("layout");
    for (const char* stem : {"mprn_5800_1", "mprn_5800_1_2", "mprn_1310_2", "mprn_1310"}) {
        const std::string name(stem);
        // The prefix matches both mprn_5800_1 and its second print. The suffix cannot simply be
        // stripped from every stem, since mprn_1310_2 names a layout file itself.
        const std::string layout = name.starts_with("mprn_5800_1") ? "mprn_5800_1" : name;
        QTest::newRow(stem) << QString::fromStdString(name) << QString::fromStdString(layout);
    }
}

void MemberLayoutsTest::envelopesStayInsideTheEnvelope() {
    QFETCH(QString, stem);
    QFETCH(QString, layout);
    const nlohmann::json json = layoutJson(m_data + "/" + layout.toStdString() + ".lbl.json");
    QVERIFY(json.is_object());
    // Envelope sizes differ, so the paper size is taken from the layout. On a width of 220, words
    // have to lie between 3 and 217.
    const double width = json["page"]["width"], height = json["page"]["height"];
    const PdfFilePrinter::Written* w = written(stem.toStdString());
    QVERIFY(w != nullptr);
    // One envelope a member: an address that ran over to a second page would raise the count.
    QCOMPARE(pdfPageTexts(w->path).size(), size_t(kMembers));
    constexpr double kEdge = 3;  // what a printer cannot reach
    for (const PdfWord& word : pdfWords(w->path))
        QVERIFY2(
            word.x0 >= kEdge && word.y0 >= kEdge && word.x1 <= width - kEdge &&
                word.y1 <= height - kEdge,
            (stem.toStdString() + " page " + std::to_string(word.page) + ": " + word.text).c_str());
}

// Prints the general report anew with a preset choice of columns and checks both the headings and
// the members' data.
void MemberLayoutsTest::generalReportPrintsOnlyTheChosenColumns() {
    MemberBrowse& b = *m_browse->browse;
    b.openGeneral();
    b.preset(3);  // no school, certificate or business name
    b.printGeneral();
    // The setup has already printed mprn11 once, so this print of the same layout carries the
    // suffix _2.
    const PdfFilePrinter::Written* w = written("mprn11_2");
    QVERIFY(w != nullptr);
    const std::string shown = ink(joined(pdfPageTexts(w->path)));
    QVERIFY(shown.find("聯絡地址") != std::string::npos);
    QVERIFY(shown.find("出生日期") != std::string::npos);
    for (const char* heading : {"學歷", "證書字號", "執業名稱"})
        QVERIFY2(shown.find(heading) == std::string::npos, heading);
    const xbase::Cursor& set = b.set();
    // A heading could be gone while its column still prints, so the data is tested as well. This
    // needs a practice name in each row of the set: a search for an empty string succeeds at
    // position 0 and would fail the second check.
    for (size_t r = 0; r < set.rowCount(); ++r) {
        QVERIFY(shown.find(ink(printed(set, r, "addr"))) != std::string::npos);
        QVERIFY(shown.find(ink(printed(set, r, "bname"))) == std::string::npos);
    }
}

void MemberLayoutsTest::changeReportsShowThePreviousChange() {
    testing::FixedSource source;
    source.rows = testing::memberRows({{"0007", "王大明"}, {"0008", "李小華"}});
    // Only the number, the practice name and the date differ from one change to the next.
    auto change = [](const char* indx, const char* bname, const char* cdate) {
        return ChangeLogRow{indx,
                            testing::big5("王大明"),
                            testing::big5(bname),
                            testing::big5("台北市仁愛路一段1號"),
                            testing::big5("開業"),
                            "(02)23456789",
                            cdate};
    };
    // The change of 0008 stands among those of 0007, so the report by number has to pass over it
    // for the pairs of dates below to come out right.
    source.log = {change("0007", "仁愛藥局", "105/01/02"), change("0008", "大安藥局", "107/03/09"),
                  change("0007", "信義藥局", "107/03/04"), change("0007", "松山藥局", "110/05/06")};
    ChangeQueryScreen byNumber(source, m_dialogs, *m_printer);
    ChangeQueryScreen byMonth(source, m_dialogs, *m_printer);
    byNumber.setAssociation(text::encodeFromUtf8("台北市藥師公會"));
    printChangeReports(byNumber, byMonth, source.log);
    const PdfFilePrinter::Written* bak = written("mprnbak");
    QVERIFY(bak != nullptr);
    // Kept with its blanks, unlike in the other tests, because the lines looked for below have
    // single blanks between their columns.
    const std::string shown = joined(pdfPageTexts(bak->path));
    QVERIFY(shown.find("台北市藥師公會") != std::string::npos);
    QVERIFY(!testing_support::hasRadicalCodePoint(shown));
    // Each change, in date order, beside the date of the one before it (the first beside its own).
    const char* dates[] = {"105/01/02", "107/03/04", "110/05/06"};
    // The first line reads 105/01/02 105/01/02 0007, having no earlier change to show, and the
    // last 110/05/06 107/03/04 0007.
    for (size_t i = 0; i < std::size(dates); ++i) {
        const std::string line = std::string(dates[i]) + " " + dates[i == 0 ? 0 : i - 1] + " 0007";
        QVERIFY2(shown.find(line) != std::string::npos, line.c_str());
    }
    QVERIFY(ink(shown).find(ink("最近異動日期 110/05/06")) != std::string::npos);
    // The month of that latest change: the one member changed then.
    const PdfFilePrinter::Written* month = written("mprnbak1");
    QVERIFY(month != nullptr);
    const std::string listed = ink(joined(pdfPageTexts(month->path)));
    QVERIFY(listed.find("110/05/06") != std::string::npos);
    QVERIFY(listed.find("王大明") != std::string::npos);
    // Her member's only change fell in 107/03, outside the month listed.
    QVERIFY(listed.find("李小華") == std::string::npos);
    // A withdrawn member has no current data beside the changes.
    testing::MemberSpec gone{"0009", "陳退會"};
    // The flag has to be set before the row is built from gone on the next line.
    gone.withdrawn = true;
    source.rows.push_back(testing::memberRow(3, gone));
    source.log.push_back(change("0009", "和平藥局", "108/08/08"));
    ChangeQueryScreen withdrawn(source, m_dialogs, *m_printer);
    withdrawn.setAssociation(text::encodeFromUtf8("台北市藥師公會"));
    // The number is typed short; the screen has to find 0009 from it.
    withdrawn.setText(ChangeQueryScreen::Field::number, "9");
    withdrawn.confirm();
    withdrawn.closeWindow();
    // These dialogs are shared with the setup and the browse, so a message left by an earlier test
    // would show up here as well.
    for (const ui::Message& m : m_dialogs.messages()) QFAIL(m.text.c_str());
    // The second print of mprnbak in this run, after the one for 0007.
    const PdfFilePrinter::Written* again = written("mprnbak_2");
    QVERIFY(again != nullptr);
    const std::string report = ink(joined(pdfPageTexts(again->path)));
    QVERIFY(report.find("（已退會）") != std::string::npos);
    QVERIFY(report.find("和平藥局") != std::string::npos);
}

void MemberLayoutsTest::pagePicturesArePaperSized() {
    // The sign-in sheet as pictures: its three A4 pages at 4 pixels a millimetre, ink on each.
    std::map<std::string, std::vector<QImage>> taken;
    // The callback files the pictures under their stem, so two prints sharing a stem would leave
    // one entry in the map.
    PageImagePrinter pictures(
        m_data, 4, [&](const std::string& stem, const auto& pages) { taken[stem] = pages; });
    Result<xbase::Cursor> rows = m_browse->browse->signInRows();
    QVERIFY(rows.isOk());
    // The request holds a pointer to the rows, which therefore have to outlive it.
    PrintRequest request{"MPRN16", false, &*rows, {{"title", expr::textValue("x")}}};
    request.values.emplace_back("orvel", expr::textValue("y"));
    QVERIFY(pictures.print(request).isOk());
    // Printing the same request twice shows that a repeat gets a stem of its own, MPRN16_2, and
    // does not replace the first.
    QVERIFY(pictures.print(request).isOk());
    QCOMPARE(taken.size(), size_t(2));
    for (const char* stem : {"MPRN16", "MPRN16_2"}) {
        const std::vector<QImage>& pages = taken[stem];
        QCOMPARE(pages.size(), size_t(3));
        for (const QImage& page : pages) {
            // A4 at 4 pixels a millimetre: 210 * 4 = 840 wide and 297 * 4 = 1188 high.
            QCOMPARE(page.size(), QSize(840, 1188));
            bool ink = false;
            // Looks at every second pixel both ways and stops at the first dark one; a blank page
            // is scanned to its end and fails.
            for (int y = 0; y < page.height() && !ink; y += 2)
                for (int x = 0; x < page.width() && !ink; x += 2)
                    ink = qGray(page.pixel(x, y)) < 128;
            QVERIFY(ink);
        }
    }
}

void MemberLayoutsTest::previewShowsTheSignInSheet() {
    // The browse's own printer: the preview opens on the laid-out pages; closed unprinted.
    PreviewPrinter preview(m_data, nullptr, &m_clock);
    Result<xbase::Cursor> rows = m_browse->browse->signInRows();
    QVERIFY(rows.isOk());
    PrintRequest request{"MPRN16", false, &*rows, {{"title", expr::textValue("x")}}};
    request.values.emplace_back("orvel", expr::textValue("y"));
    // Both start at values that fail the checks at the end, so the test cannot pass if the preview
    // does not open and the timer finds nothing to read.
    int pages = 0;
    bool printed = true;
    // Has to be queued before print(), which does not return while the preview is open. The
    // preview's own event loop then runs the timer, and reject() closes the window so that print()
    // can go on.
    QTimer::singleShot(0, [&] {
        if (auto* shown = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget())) {
            pages = shown->pageCount();
            printed = shown->printed() || shown->savedPdf();
            shown->reject();
        }
    });
    // Closing the preview without printing is no error: print() still reports success.
    QVERIFY(preview.print(request).isOk());
    QCOMPARE(pages, 3);
    QVERIFY(!printed);
}

QTEST_MAIN(MemberLayoutsTest)
#include "member_layouts_qtest.moc"
