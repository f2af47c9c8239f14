#include "gstr1screen.h"

#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "platform/sheet/xlsxbook.h"
#include "platform/ui/msgbox.h"
#include "reports/frame/busycursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <memory>

namespace
{
// A month shorter than this is written before a progress window would be seen.
constexpr int ProgressFrom = 2000;
} // namespace

Gstr1Screen::Gstr1Screen(const QString &objectName, const QString &caption, Gstr1Export::Sheet sheet,
                         bool cancelCloses, QWidget *parent)
    : ReportDialog(Look{objectName, caption, DateBoxes::Period, QStringLiteral("Enter From  Date"),
                        QStringLiteral("Enter To Date"), false, false},
                   parent),
      sheet(sheet), cancelCloses(cancelCloses)
{
    // Label2 stands beside the from date and Label1 beside the to date on these screens.
    Label1->setObjectName(QStringLiteral("Label2"));
    Label2->setObjectName(QStringLiteral("Label1"));
    disconnect(Command2, &QPushButton::clicked, this, nullptr);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (this->cancelCloses) Command2_Click();
    });
}

QString Gstr1Screen::savedText(const QString &path)
{
    return QStringLiteral("The sheet is saved as %1").arg(QDir::toNativeSeparators(path));
}

void Gstr1Screen::Command1_Click()
{
    Trap::lastError(LastErrorTitle, [this] {
        MdlKorvane::OpenConnection();
        if (!fromDate().isValid() || !toDate().isValid()) return;
        exportSheet();
    });
}

void Gstr1Screen::exportSheet()
{
    const QString file = Gstr1Export::path(sheet);
    QList<Gstr1Export::BillAtRate> bills;
    {
        BusyCursor busy;
        bills = Gstr1Export::billsAtRates(sheet, fromDate(), toDate());
        const QList<Gstr1Export::Row> rows = Gstr1Export::rows(sheet, bills);
        const Gstr1Export::Summary summary = Gstr1Export::summarise(bills, rows);
        const QString placeOfSupply = Gstr1Export::shopPlaceOfSupply();
        std::unique_ptr<QProgressDialog> progress;
        if (rows.size() >= ProgressFrom) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Writing %1...").arg(caption()),
                                                         QString(), 0, int(rows.size()), this);
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            progress->setValue(0);
        }
        // A new sheet every time: no row of an earlier, longer month is left in it.
        Gstr1Export::writeFile(file, [&](XlsxBook &book) {
            Gstr1Export::write(book, sheet, rows, summary, placeOfSupply, [&](int done) {
                if (!progress) return;
                progress->setValue(done);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        });
    }
    if (bills.isEmpty())
        Msg::info(NoDataFound, caption());
    else
        Msg::info(savedText(file), caption());
}
