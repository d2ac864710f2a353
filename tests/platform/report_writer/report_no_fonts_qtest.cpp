// Without the report faces installed (a font configuration over an empty folder) a run is
// refused before anything is written, with the package to install.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/report_writer/memory_row_source.h"
#include "platform/report_writer/report_writer.h"

using namespace go::report;

class ReportNoFontsTest : public QObject {
    Q_OBJECT
public:
    // The folder belongs to main, which keeps it until the tests have run.
    explicit ReportNoFontsTest(QString dir) : m_dir(std::move(dir)) {}
private slots:
    void runIsRefusedNamingThePackage();

private:
    QString m_dir;
};

void ReportNoFontsTest::runIsRefusedNamingThePackage() {
    // The source has the one column the layout asks for, so the layout compiles and the missing
    // font is left as the reason for refusal.
    MemoryRowSource rows({{"indx", ColumnType::Text, 4}}, {{Value::text("0001")}});
    const QString layout = m_dir + QStringLiteral("/t.rpt.json");
    QFile f(layout);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"detail": {"height": 6, "elements": [
        {"type": "field", "x": 0, "y": 0, "w": 20, "h": 5, "expr": "indx"}]}})");
    f.close();
    RunInput in{layout.toStdString(), &rows, nullptr, nullptr, nullptr, {}, {}};
    const QString pdf = m_dir + QStringLiteral("/out.pdf");
    auto r = writePdfFile(in, pdf.toStdString());
    QVERIFY(!r.isOk());
    QVERIFY2(
        r.status().message().find("install the package fonts-arphic-uming") != std::string::npos,
        r.status().message().c_str());
    // The refusal has to come before the output file is created, or an empty or partial PDF would
    // stay behind.
    QVERIFY(!QFile::exists(pdf));
    bool shown = false;
    // A zero timer fires once an event loop runs. A modal preview would start one inside the call,
    // and the flag would then record the window.
    QTimer::singleShot(0, [&] { shown = QApplication::activeModalWidget() != nullptr; });
    QVERIFY(!printWithPreview(in, QStringLiteral("x")).isOk());
    QVERIFY(!shown);
}

int main(int argc, char** argv) {
    // The configuration is read when fontconfig starts, so it is set before the application.
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    // This empty folder is the one font folder in the configuration below, so fonts installed on
    // the machine are not found. The cache goes to the temporary folder too, apart from the user's
    // own.
    QDir().mkpath(dir.filePath(QStringLiteral("fonts")));
    QFile conf(dir.filePath(QStringLiteral("fonts.conf")));
    if (!conf.open(QIODevice::WriteOnly)) return 1;
    conf.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir>"
                       "<cachedir>%2</cachedir></fontconfig>\n")
            .arg(dir.filePath(QStringLiteral("fonts")), dir.filePath(QStringLiteral("cache")))
            .toUtf8());
    conf.close();
    qputenv("FONTCONFIG_FILE", conf.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    ReportNoFontsTest test(dir.path());
    return QTest::qExec(&test, argc, argv);
}

#include "report_no_fonts_qtest.moc"
