#include "reportpainter.h"
#include "reporterror.h"
#include "reporttwips.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <algorithm>

namespace ReportPainter {

namespace {
// Text may run this far past its box before it is cut, since the printer's font metrics differ
// from the layout's by a hair.
constexpr double Slack = 15;
} // namespace

void paintPage(QPainter &p, const ReportPage &page, double dpiX, double dpiY)
{
    auto rx = [&](double t) { return ReportTwips::toDevice(t, dpiX); };
    auto ry = [&](double t) { return ReportTwips::toDevice(t, dpiY); };
    auto rect = [&](const QRectF &r) {
        return QRectF(rx(r.left()), ry(r.top()), rx(r.width()), ry(r.height()));
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text: {
            if (item.lines.isEmpty()) break;
            p.setPen(Qt::black);
            p.setFont(item.font);
            p.setClipRect(rect(item.rect.adjusted(-Slack, -Slack, Slack, Slack)));
            for (int i = 0; i < item.lines.size(); ++i) {
                const QRectF line(item.rect.left(), item.rect.top() + i * item.lineHeight, item.rect.width(),
                                  item.lineHeight);
                p.drawText(rect(line), int(item.align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
                           item.lines[i]);
            }
            p.setClipping(false);
            break;
        }
        case PageItem::Kind::Line: {
            QPen pen(Qt::black, std::max(1.0, rx(item.lineWidth)));
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            const QRectF r = rect(item.rect);
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.bottom()));
            break;
        }
        case PageItem::Kind::Box: {
            p.setPen(QPen(Qt::black, std::max(1.0, rx(item.lineWidth))));
            p.setBrush(item.fill.isValid() ? QBrush(item.fill) : Qt::NoBrush);
            const QRectF r = rect(item.rect);
            if (item.shape == ReportControl::Shape::Ellipse)
                p.drawEllipse(r);
            else if (item.shape == ReportControl::Shape::RoundedRectangle) {
                const double radius = std::min(r.width(), r.height()) * 0.1;
                p.drawRoundedRect(r, radius, radius);
            } else
                p.drawRect(r);
            p.setBrush(Qt::NoBrush);
            break;
        }
        }
    }
    p.restore();
}

void print(const ReportDocument &doc, QPagedPaintDevice &device, int copies)
{
    device.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&device)) throw ReportError(QStringLiteral("The report cannot be printed"));
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    bool first = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int page = 0; page < doc.pageCount(); ++page) {
            if (!first) device.newPage();
            first = false;
            paintPage(p, doc.page(page), dpiX, dpiY);
        }
    }
    p.end();
}

void writePdf(const ReportDocument &doc, const QString &path)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw ReportError(
                QStringLiteral("The file %1 cannot be written").arg(QFileInfo(path).absoluteFilePath()));
    }
    QPdfWriter writer(path);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Korvane"));
    writer.setResolution(1200);
    print(doc, writer, 1);
}

} // namespace ReportPainter
