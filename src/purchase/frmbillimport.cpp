/*
 * Lets the operator choose an .xls workbook and one of its sheets, then hands both to
 * PurchaseBillImport::run, which does the reading, checking and storing. Picking a file fills the
 * sheet list and enables the import button. While run works, it calls back into the form to show
 * the current line; what it returns becomes the two "created" labels and the closing message. The
 * form keeps no copy of the path: the file box is read again when the import starts.
 */
#include "frmbillimport.h"

#include "purchasebillimport.h"

#include "core/dates.h"
#include "core/errors.h"
#include "platform/ui/screens.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
const QString Caption = QStringLiteral("Purchase Bill Import");
// The bills left out by name in the closing message; the rest are counted.
constexpr int NamedBillsAtMost = 10;
} // namespace

FrmBillImport::FrmBillImport(QWidget *parent) : FormBase(parent)
{
    setObjectName("FrmBillImport");
    setCaption(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(64, 64, 64));
    back.setColor(QPalette::WindowText, Qt::white);
    setPalette(back);

    FrameImport = new QGroupBox("Import", this);
    FrameImport->setObjectName("FrameImport");
    XLSTXT = new QLineEdit(FrameImport);
    XLSTXT->setObjectName("XLSTXT");
    XLSTXT->setMinimumWidth(360);
    CMDFILE = new QPushButton("Select File", FrameImport);
    CMDFILE->setObjectName("CMDFILE");
    List1 = new QListWidget(FrameImport);
    List1->setObjectName("List1");
    List1->setToolTip("Select Sheet");
    List1->setVisible(false);
    cmdRefresh = new QPushButton("Import", FrameImport);
    cmdRefresh->setObjectName("cmdRefresh");
    // Disabled until CMDFILE_Click has listed the sheets of a first file; nothing disables it
    // again afterwards.
    cmdRefresh->setEnabled(false);
    LblCount = new QLabel("-", FrameImport);
    LblCount->setObjectName("LblCount");
    LblItemCreated = new QLabel("New Item Created:", FrameImport);
    LblItemCreated->setObjectName("LblItemCreated");
    LblCompanyCreated = new QLabel("New Company Created:", FrameImport);
    LblCompanyCreated->setObjectName("LblCompanyCreated");

    auto *g = new QGridLayout(FrameImport);
    g->addWidget(new QLabel(" Select Excel ", FrameImport), 0, 0);
    g->addWidget(XLSTXT, 0, 1);
    g->addWidget(CMDFILE, 0, 2);
    g->addWidget(new QLabel("Sheet", FrameImport), 1, 0, Qt::AlignTop);
    g->addWidget(List1, 1, 1);
    g->addWidget(cmdRefresh, 1, 2, Qt::AlignTop);
    g->addWidget(new QLabel("Progress:", FrameImport), 2, 0);
    g->addWidget(LblCount, 2, 1);
    g->addWidget(LblItemCreated, 3, 1);
    g->addWidget(LblCompanyCreated, 4, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(FrameImport);

    // The import code reports an unreadable workbook or a refused cell by throwing, and Qt does
    // not support exceptions that leave a slot, so both handlers run inside Trap.
    connect(CMDFILE, &QPushButton::clicked, this,
            [this] { Trap::description(QString(), Msg::Icon::Critical, [this] { CMDFILE_Click(); }); });
    connect(cmdRefresh, &QPushButton::clicked, this,
            [this] { Trap::description(QString(), Msg::Icon::Critical, [this] { cmdRefresh_Click(); }); });
}

void FrmBillImport::registerScreen()
{
    Screens::add("FrmBillImport", [](const OpenArgs &) { instance()->showForm(); });
}

void FrmBillImport::CMDFILE_Click()
{
    // The dialog opens in the folder of the file already in the box, if there is one.
    const QString dir = XLSTXT->text().isEmpty() ? QString() : QFileInfo(XLSTXT->text()).absolutePath();
    const QString file = Msg::openFileName("Select a XLS file to Import", dir, " (*.xls)");
    if (file.isEmpty()) return;
    XLSTXT->setText(file);
    List1->setVisible(true);
    // The old sheets go before the new ones are read: if the workbook cannot be opened,
    // LoadSheetList throws and the list stays empty instead of offering another file's sheets.
    List1->clear();
    LoadSheetList();
    cmdRefresh->setEnabled(true);
}

void FrmBillImport::LoadSheetList()
{
    List1->addItems(PurchaseBillImport::sheets(XLSTXT->text()));
}

void FrmBillImport::cmdRefresh_Click()
{
    // The picked sheet, else the first the list shows.
    const QList<QListWidgetItem *> picked = List1->selectedItems();
    // With an empty list the sheet name stays empty, and run then takes the workbook's first sheet
    // itself.
    const QString sheet = !picked.isEmpty()    ? picked.first()->text()
                          : List1->count() > 0 ? List1->item(0)->text()
                                               : QString();
    // The counts of an earlier import are wiped first, so they cannot be taken for the result of
    // one that fails.
    LblCount->setText("-");
    LblItemCreated->setText("New Item Created:");
    LblCompanyCreated->setText("New Company Created:");
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    // run calls this once for each data row, before that row is staged; the heading row is not
    // counted. The timer may be captured by reference because run returns before it goes out of
    // scope.
    const auto progress = [this, &sinceRepaint](int row, int rows) {
        LblCount->setText(QStringLiteral("%1 of %2").arg(row).arg(rows));
        // The label repaints and the window moves during a long import, a few times a second (every
        // line would cost more than the line); typing and clicks wait, so nothing else writes while the
        // import's transaction is open.
        if (row == rows || sinceRepaint.elapsed() >= 40) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceRepaint.restart();
        }
    };
    // If run throws, everything below is skipped and no closing message appears.
    const PurchaseBillImport::Result r = PurchaseBillImport::run(XLSTXT->text(), sheet, progress);
    LblItemCreated->setText(QStringLiteral("New Item Created: %1").arg(r.itemsCreated));
    LblCompanyCreated->setText(QStringLiteral("New Company Created: %1").arg(r.companiesCreated));
    QString done = QStringLiteral("Bill Import has been Done.");
    // These bills are not held back by run; the count also includes bills of the sheet that were
    // entered already.
    if (r.billsWithoutSupplier > 0)
        done +=
            QStringLiteral("\n%1 bill(s) have no supplier: their supplier code is in no supplier's record.")
                .arg(r.billsWithoutSupplier);
    // Each bill left out by name; a workbook imported again would name every bill, so a long list stops
    // at a screenful.
    const int named = std::min<int>(int(r.enteredAlready.size()), NamedBillsAtMost);
    for (int i = 0; i < named; ++i) {
        const PurchaseBillImport::Result::Bill &b = r.enteredAlready[size_t(i)];
        done += QStringLiteral("\nBill %1 of %2 from %3 is entered already: not imported again.")
                    .arg(b.docNo, Dates::show(b.dt), b.supplier);
    }
    // With 13 such bills, 10 are named above and this line reports the other 3.
    if (int(r.enteredAlready.size()) > named)
        done += QStringLiteral("\n%1 more bill(s) are entered already: not imported again.")
                    .arg(int(r.enteredAlready.size()) - named);
    Msg::info(done, Caption);
}
