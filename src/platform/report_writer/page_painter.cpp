#include "platform/report_writer/page_painter.h"

#include <QImage>
#include <QPen>

#include "platform/report_writer/report_font.h"
#include "platform/text/cp950.h"

namespace go::report {
namespace {

QString shown(const std::string& big5) {
    const std::u16string u = text::decode(big5);
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

Qt::Alignment alignmentOf(Align a) {
    switch (a) {
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double k) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem& item : page.items) {
        const QRectF box(item.x * k, item.y * k, item.w * k, item.h * k);
        switch (item.kind) {
            case ItemKind::Line:
            case ItemKind::Box: {
                QPen pen(Qt::black);
                pen.setWidthF(std::max(item.lineWidth * k, 1.0));
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                if (item.kind == ItemKind::Line)
                    painter.drawLine(QPointF(item.x * k, item.y * k),
                                     QPointF(item.x2 * k, item.y2 * k));
                else
                    painter.drawRect(box);
                break;
            }
            case ItemKind::Image: {
                QImage img(QString::fromStdString(item.file));
                if (!img.isNull()) painter.drawImage(box, img);
                break;
            }
            case ItemKind::Text: {
                painter.setPen(Qt::black);
                painter.setFont(reportFont(item.font, k));
                const double lh = lineHeightMm(item.font) * k;
                painter.save();
                painter.setClipRect(box);
                for (size_t i = 0; i < item.lines.size(); ++i) {
                    const QRectF line(box.left(), box.top() + static_cast<double>(i) * lh,
                                      box.width(), item.lines.size() == 1 ? box.height() : lh);
                    const Qt::Alignment v =
                        item.lines.size() == 1 ? Qt::AlignVCenter : Qt::AlignTop;
                    painter.drawText(line, static_cast<int>(alignmentOf(item.align) | v),
                                     shown(item.lines[i]));
                }
                painter.restore();
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace go::report
