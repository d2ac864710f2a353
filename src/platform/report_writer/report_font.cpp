#include "platform/report_writer/report_font.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace go::report {
namespace {

bool ensureFamily(const QString& family) {
    if (QFontDatabase::families().contains(family)) return true;
    const char* file = family.contains(QLatin1String("UKai"))
                           ? "/usr/share/fonts/truetype/arphic/ukai.ttc"
                           : "/usr/share/fonts/truetype/arphic/uming.ttc";
    QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    return QFontDatabase::families().contains(family);
}

}  // namespace

bool reportFontAvailable(const FontSpec& spec) {
    return ensureFamily(QString::fromStdString(spec.family));
}

QFont reportFont(const FontSpec& spec, double pxPerMm) {
    const QString family = QString::fromStdString(spec.family);
    ensureFamily(family);
    QFont f(family);
    f.setFamilies({family});
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.size * 25.4 / 72.0 * pxPerMm))));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setKerning(false);
    return f;
}

}  // namespace go::report
