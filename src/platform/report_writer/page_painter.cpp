/*
 * Draws a page's items in their stored order, scaling millimetres to device pixels by one factor.
 * A text line normally goes to Qt whole; one that holds a private-use character is placed piece by
 * piece on a grid of byte widths instead. Painter state is saved around the page and again around
 * each text item, so a shift or clip does not leak into what is drawn next.
 */
#include "platform/report_writer/page_painter.h"

#include <QImage>
#include <QPen>

#include "platform/text/cp950.h"

namespace go::report {
namespace {

QString shown(const std::u16string& u) {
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

bool hasPrivateUse(const std::u16string& u) {
    for (char16_t c : u)
        if (isPrivateUse(c)) return true;
    return false;
}

// A line holding user-defined characters without a character of their own: drawn piece by
// piece on the Big5 grid (a two-byte character two byte widths), the private-use characters
// from the user-character font, or as their code in a box where it has no glyph.
void drawWithUserCharacters(QPainter& painter, const QRectF& line, Qt::Alignment v,
                            const PageItem& item, const std::string& big5, const ReportFonts& fonts,
                            double k) {
    // Width comes from the byte count, not from font metrics: two ASCII letters and one two-byte
    // character are 4 bytes, so 4 * byteW. Right and centre alignment are worked out from it once,
    // and x then only moves forward.
    const double byteW = byteWidthMm(item.font) * k;
    const double width = static_cast<double>(big5.size()) * byteW;
    double x = line.left();
    if (item.align == Align::Right) x = line.right() - width;
    if (item.align == Align::Center) x = line.left() + (line.width() - width) / 2;
    const QFont face = fonts.font(item.font, k);
    std::u16string run;
    size_t runBytes = 0;
    // Draws the ordinary characters gathered so far as one string, then moves x on by their grid
    // width, whatever width the font really gave them. An empty run leaves x alone.
    auto flush = [&] {
        if (run.empty()) return;
        const double w = static_cast<double>(runBytes) * byteW;
        painter.setFont(face);
        // The rectangle is one byte width wider than the run, because drawText clips to it and a
        // glyph slightly wider than the grid would lose its edge. The extra is not added to x.
        painter.drawText(QRectF(x, line.top(), w + byteW, line.height()),
                         static_cast<int>(Qt::AlignLeft | v), shown(run));
        x += w;
        run.clear();
        runBytes = 0;
    };
    for (char16_t c : text::decode(big5)) {
        const size_t bytes = c < 0x80 ? 1 : 2;
        if (!isPrivateUse(c)) {
            run += c;
            runBytes += bytes;
            continue;
        }
        // Pending text has to be drawn first: flushing moves x to the place where this character's
        // cell begins.
        flush();
        const QRectF cell(x, line.top(), 2 * byteW, line.height());
        if (fonts.hasGlyph(c)) {
            painter.setFont(fonts.userCharacterFont(item.font, k));
            painter.drawText(cell, static_cast<int>(Qt::AlignLeft | v),
                             shown(std::u16string(1, c)));
        } else {
            // The box is at most one text line high and centred in the cell, even when a single
            // line was given the whole height of its element.
            const double h = std::min(cell.height(), lineHeightMm(item.font) * k);
            const QRectF box(cell.left() + 0.5, cell.top() + (cell.height() - h) / 2,
                             cell.width() - 1, h);
            painter.drawRect(box);
            QFont small = face;
            // A pixel size must be above zero. A box 20 pixels high gives 8, while one of 2 pixels
            // gives 0.8, which truncates to 0 and is raised to 1.
            small.setPixelSize(std::max(1, static_cast<int>(box.height() * 0.4)));
            painter.setFont(small);
            painter.drawText(box, static_cast<int>(Qt::AlignCenter),
                             QString::number(big5CodeOf(c), 16).toUpper());
        }
        x += 2 * byteW;
    }
    // Text after the last private-use character is still waiting in the run.
    flush();
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double k, const ReportFonts& fonts,
               PaintTarget target, double offsetX, double offsetY) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Offsets are millimetres, so they are scaled like the items: 2 mm at 10 pixels per mm shifts
    // the page by 20 pixels. The preview ignores them.
    if (target == PaintTarget::Paper) painter.translate(offsetX * k, offsetY * k);
    for (const PageItem& item : page.items) {
        if (item.previewOnly && target == PaintTarget::Paper) continue;
        const QRectF box(item.x * k, item.y * k, item.w * k, item.h * k);
        switch (item.kind) {
            case ItemKind::Line:
            case ItemKind::Box: {
                QPen pen(Qt::black);
                // Keeps thin lines visible at low resolution: 0.1 mm at 4 pixels per mm would be
                // 0.4 pixels, and is drawn 1 pixel wide.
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
                // The picture is stretched to the box whatever its proportions. A file that cannot
                // be loaded gives a null image, and nothing is drawn for the item.
                if (!img.isNull()) painter.drawImage(box, img);
                break;
            }
            case ItemKind::Text: {
                painter.setPen(Qt::black);
                painter.setBrush(Qt::NoBrush);
                painter.setFont(fonts.font(item.font, k));
                const double lh = lineHeightMm(item.font) * k;
                // Limits the clip to this item; without the matching restore, later items would be
                // cut to this box as well.
                painter.save();
                painter.setClipRect(box);
                for (size_t i = 0; i < item.lines.size(); ++i) {
                    // A single line gets the whole box and is centred vertically. Several lines
                    // stack from the top at line height: with lh 5 they start 0, 5 and 10 below
                    // the top.
                    const QRectF line(box.left(), box.top() + static_cast<double>(i) * lh,
                                      box.width(), item.lines.size() == 1 ? box.height() : lh);
                    const Qt::Alignment v =
                        item.lines.size() == 1 ? Qt::AlignVCenter : Qt::AlignTop;
                    const std::u16string u = text::decode(item.lines[i]);
                    if (hasPrivateUse(u)) {
                        drawWithUserCharacters(painter, line, v, item, item.lines[i], fonts, k);
                        // The piecewise drawing leaves its own font on the painter, so the item's
                        // font is set again for the following lines.
                        painter.setFont(fonts.font(item.font, k));
                        continue;
                    }
                    painter.drawText(line, static_cast<int>(alignmentOf(item.align) | v), shown(u));
                }
                painter.restore();
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace go::report
