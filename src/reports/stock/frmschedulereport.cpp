#include "frmschedulereport.h"

#include "billing/stockmovements.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "core/stockbooks.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "reports/frame/reportframe.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace
{
// What was sold: estimates (`StockBooks::isEstimate`) and returns are no sale of the drug. One line per
// sale line, in the order of the bills. The register counts one unit, the loose units the line took out
// of stock (a wholesale line's packs times the units of a pack), as the stock counts a sale: a line the
// stock counts as no sale (a return, by the books' one rule) is none here either.
QString readRegister()
{
    return QStringLiteral(R"(
SELECT * FROM (
  SELECT s.emp_id AS emp_id, s.doc_no AS doc_no, s.dt AS dt, s.item_nm AS item_nm, s.doctor_nm AS doctor_nm,
         %1 AS Qty, s.batch_no AS batch_no, s.expiry_dt AS expiry_dt, i.company AS company, s.AutoNo AS AutoNo
  FROM sale s JOIN item i ON s.item_nm = i.item_nm
  WHERE s.dt >= :fromDt AND s.dt < :toNext AND i.dsch = :schedule AND NOT %2)
WHERE Qty IS NOT NULL
ORDER BY dt, %3, AutoNo)")
        .arg(StockMovements::lineMeasureSql(StockMovements::Measure::Sales, QStringLiteral("sale"),
                                            QStringLiteral("s")),
             StockBooks::isEstimate(QStringLiteral("s.")), ReportFrame::byBillNumber());
}
} // namespace

FrmScheduleReport::FrmScheduleReport(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("FrmScheduleReport"), QStringLiteral("Schedule Report")}, parent)
{
    auto *row = new QHBoxLayout;
    OptH = new QRadioButton(QStringLiteral("Schedule H"), this);
    OptH->setObjectName(QStringLiteral("OptH"));
    OptH1 = new QRadioButton(QStringLiteral("Schedule H1"), this);
    OptH1->setObjectName(QStringLiteral("OptH1"));
    OptX = new QRadioButton(QStringLiteral("Schedule X"), this);
    OptX->setObjectName(QStringLiteral("OptX"));
    for (QRadioButton *o : {OptH, OptH1, OptX})
        row->addWidget(o);
    OptH1->setChecked(true);
    extras()->addLayout(row);
}

QString FrmScheduleReport::schedule() const
{
    if (OptH->isChecked()) return QStringLiteral("H");
    if (OptX->isChecked()) return QStringLiteral("X");
    return QStringLiteral("H1");
}

void FrmScheduleReport::Command1_Click()
{
    Trap::procedure(QStringLiteral("Command1_Click"), [this] { runReport(); });
}

void FrmScheduleReport::runReport()
{
    Sql::Binds binds = ReportFrame::periodBinds(fromDate(), toDate());
    binds.append({QStringLiteral(":schedule"), schedule()});
    ReportFrame::run({.check = [this] { return periodEntered(ReportFrame::EnterPeriod); },
                      .rows = ReportFrame::rowsOf(readRegister(), binds),
                      .layout = QStringLiteral("RepDSch"),
                      .noRows = [this] { ReportFrame::showNoRecordsFound(caption()); },
                      .open = [this](Report &rep) { openReport(rep); }});
}

void FrmScheduleReport::openReport(Report &rep)
{
    const QString s = schedule();
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label14")).caption = MdlKorvane::ShopTitle;
    h.control(QStringLiteral("Label4")).caption = QStringLiteral("Drug Schedule Report");
    h.control(QStringLiteral("Label6")).caption = QString();
    h.control(QStringLiteral("Label8")).caption = QString();
    h.control(QStringLiteral("Label5")).caption = QStringLiteral("From Date:");
    h.control(QStringLiteral("Label7")).caption = Text1->text();
    h.control(QStringLiteral("Label9")).caption = QStringLiteral("To Date:");
    h.control(QStringLiteral("Label11")).caption = Text2->text();
    h.control(QStringLiteral("Label10")).caption = s == QLatin1String("H")    ? QStringLiteral("Schedule:H")
                                                   : s == QLatin1String("H1") ? QStringLiteral("Schedule:H1 ")
                                                                              : QStringLiteral("Schedule:X ");
    const struct {
        const char *box, *column;
    } fields[] = {{"Txtdt", "dt"},           {"TxtDoc_no", "doc_no"},
                  {"TxtEmp_id", "emp_id"},   {"Txtdoctor_nm", "doctor_nm"},
                  {"Txtitem_nm", "item_nm"}, {"TxtCompany", "company"},
                  {"TxtBatch", "batch_no"},  {"TxtExpiry", "expiry_dt"},
                  {"TxtQty", "Qty"}};
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    for (const auto &f : fields)
        d.control(QString::fromLatin1(f.box)).dataField = QString::fromLatin1(f.column);
    rep.section(QStringLiteral("Section5")).control(QStringLiteral("Label1")).caption = QString();
    rep.show();
}
