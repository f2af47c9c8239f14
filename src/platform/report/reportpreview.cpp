#include "reportpreview.h"
#include "reporterror.h"
#include "reportpainter.h"
#include "reporttwips.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QGuiApplication>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace
{
constexpr int Gap = 16; // pixels of desk around and between the pages
} // namespace

// The pages one below the other; paints (and so lays out) only the pages the view shows.
class ReportPreviewPages : public QWidget
{
  public:
    ReportPreviewPages(const ReportDocument &doc, QWidget *parent) : QWidget(parent), doc(doc)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resizeToZoom();
    }

    double zoom = 1.0;

    double dpi() const { return logicalDpiY() * zoom; }
    QSizeF pagePixels(int page) const
    {
        // Every page of a report has the paper of the first; the first page's plan needs no items.
        Q_UNUSED(page);
        const QSizeF paper = paperTwips();
        return QSizeF(ReportTwips::toDevice(paper.width(), dpi()),
                      ReportTwips::toDevice(paper.height(), dpi()));
    }
    int pageTop(int page) const { return Gap + page * (int(std::ceil(pagePixels(page).height())) + Gap); }
    int pageAt(int y) const
    {
        const int step = int(std::ceil(pagePixels(0).height())) + Gap;
        return std::clamp((y - Gap / 2) / std::max(1, step), 0, std::max(0, doc.pageCount() - 1));
    }
    void resizeToZoom()
    {
        const QSizeF page = pagePixels(0);
        resize(int(std::ceil(page.width())) + 2 * Gap, pageTop(doc.pageCount()));
    }

  protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        if (doc.pageCount() == 0) return;
        const QSizeF size = pagePixels(0);
        for (int i = pageAt(event->rect().top()); i < doc.pageCount(); ++i) {
            const int top = pageTop(i);
            if (top > event->rect().bottom()) break;
            const QRectF paper(Gap, top, size.width(), size.height());
            if (!paper.intersects(event->rect())) continue;
            p.fillRect(paper, Qt::white);
            p.save();
            p.translate(paper.topLeft());
            p.setClipRect(QRectF(QPointF(0, 0), size));
            ReportPainter::paintPage(p, doc.page(i), dpi(), dpi());
            p.restore();
        }
    }

  private:
    QSizeF paperTwips() const
    {
        QPageLayout layout(doc.pageSize, doc.orientation, QMarginsF());
        const QSizeF points = layout.fullRect(QPageLayout::Point).size();
        return QSizeF(ReportTwips::fromPoints(points.width()), ReportTwips::fromPoints(points.height()));
    }

    const ReportDocument &doc;
};

ReportPreview::ReportPreview(std::shared_ptr<const ReportDocument> document, const QString &title)
    : QWidget(nullptr, Qt::Window), doc(std::move(document))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tools"));
    area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("desk"));
    area->setAlignment(Qt::AlignHCenter);
    area->setBackgroundRole(QPalette::Dark);
    pages = new ReportPreviewPages(*doc, area);
    pages->setObjectName(QStringLiteral("pages"));
    area->setWidget(pages);
    area->verticalScrollBar()->setSingleStep(40);

    pageBox = new QSpinBox(bar);
    pageBox->setObjectName(QStringLiteral("page"));
    pageBox->setRange(1, std::max(1, doc->pageCount()));
    pageBox->setKeyboardTracking(false);
    pageCount = new QLabel(QStringLiteral(" of %1 ").arg(doc->pageCount()), bar);
    pageCount->setObjectName(QStringLiteral("pageCount"));

    auto add = [&](const QString &text, const QString &name, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("Print"), QStringLiteral("print"), [this] { print(); });
    bar->addSeparator();
    add(QStringLiteral("|<"), QStringLiteral("first"), [this] { showPage(1); });
    add(QStringLiteral("<"), QStringLiteral("previous"), [this] { showPage(currentPage() - 1); });
    bar->addWidget(pageBox);
    bar->addWidget(pageCount);
    add(QStringLiteral(">"), QStringLiteral("next"), [this] { showPage(currentPage() + 1); });
    add(QStringLiteral(">|"), QStringLiteral("last"), [this] { showPage(doc->pageCount()); });
    bar->addSeparator();
    add(QStringLiteral("-"), QStringLiteral("zoomOut"), [this] { setZoom(zoom() / 1.25); });
    add(QStringLiteral("+"), QStringLiteral("zoomIn"), [this] { setZoom(zoom() * 1.25); });
    add(QStringLiteral("Fit Width"), QStringLiteral("fitWidth"), [this] {
        const double paper = pages->pagePixels(0).width() / zoom();
        setZoom((area->viewport()->width() - 2 * Gap) / std::max(1.0, paper));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(area);
    connect(pageBox, &QSpinBox::valueChanged, this, [this](int n) {
        if (n != currentPage()) showPage(n);
    });
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageBox(); });
    openToPageWidth();
    setFocusPolicy(Qt::StrongFocus);
}

void ReportPreview::openToPageWidth()
{
    // A landscape statement keeps its right-hand columns in view: the window is as wide as the page,
    // and where the screen is narrower the page is shrunk to the screen's width instead.
    const QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect room = on ? on->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int frame = 16; // the window manager's border, which the window's size leaves out
    const int chrome = area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth() + 4 + 2 * frame;
    const double paper = pages->pagePixels(0).width() / zoom();
    const int wanted = int(std::ceil(paper)) + 2 * Gap + chrome;
    if (wanted > room.width()) setZoom((room.width() - chrome - 2 * Gap) / std::max(1.0, paper));
    resize(std::min(wanted, room.width()) - 2 * frame, std::min(1000, room.height() - 2 * frame));
}

int ReportPreview::currentPage() const
{
    return pages->pageAt(area->verticalScrollBar()->value() + Gap) + 1;
}

void ReportPreview::showPage(int number)
{
    if (doc->pageCount() == 0) return;
    number = std::clamp(number, 1, doc->pageCount());
    area->verticalScrollBar()->setValue(pages->pageTop(number - 1) - Gap / 2);
    updatePageBox();
}

double ReportPreview::zoom() const
{
    return pages->zoom;
}

void ReportPreview::setZoom(double zoom)
{
    const int page = currentPage();
    pages->zoom = std::clamp(zoom, 0.1, 8.0);
    pages->resizeToZoom();
    pages->update();
    showPage(page);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        showPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        if (ctrl) return showPage(1);
        break;
    case Qt::Key_End:
        if (ctrl) return showPage(doc->pageCount());
        break;
    case Qt::Key_Escape:
        close();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    printer.setPageLayout(QPageLayout(doc->pageSize, doc->orientation, QMarginsF(0, 0, 0, 0)));
    QPrintDialog dialog(&printer, this);
    // Every page is printed; a range or a selection is not offered.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return;
    ReportPainter::print(*doc, printer, 1);
}

void ReportPreview::updatePageBox()
{
    const QSignalBlocker quiet(pageBox);
    pageBox->setValue(currentPage());
}
