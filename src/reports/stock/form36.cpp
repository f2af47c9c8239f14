#include "form36.h"

#include "billing/packunits.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "reports/frame/reportframe.h"

#include <QPushButton>

namespace
{
// The opening stock (loose units) valued at the purchase rate per unit, the units of a pack by the one
// rule: a pack that names no units ("BOTTLE"), or no pack at all, is a unit of its own, as the stock
// counts it. Every medicine's value is made again, so none prints a figure left from before.
QString valueOpeningStock()
{
    return QStringLiteral("UPDATE item SET stkvalue = (p_rate * 1.0 / %1) * ope_bal")
        .arg(PackUnits::countedUnitsSql(QStringLiteral("pack")));
}
const char *const readItems = R"(SELECT * FROM item WHERE item_nm <> '' ORDER BY item_nm)";
} // namespace

Form36::Form36(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("Form36"), QStringLiteral("Item Master"), DateBoxes::None, QString(),
                        QString(), false, false, 4500, 2000},
                   parent)
{
    for (QPushButton *b : {Command1, Command2})
        b->setStyleSheet(QStringLiteral("background-color: rgb(128, 255, 128);"));
}

void Form36::Command1_Click()
{
    Trap::procedure(QStringLiteral("Command1_Click"), [this] { runReport(); });
}

void Form36::runReport()
{
    // The stock values are worked out on the item master itself, in one transaction.
    ReportFrame::run({.fill = [] { Sql::exec(valueOpeningStock()); },
                      .rows = ReportFrame::rowsOf(readItems),
                      .layout = QStringLiteral("repmasitem"),
                      .open = [this](Report &rep) { openReport(rep); }});
}

void Form36::openReport(Report &rep)
{
    const struct {
        const char *box, *column;
    } fields[] = {{"Text1", "item_nm"},        {"txtpack", "pack"},        {"Text4", "ope_bal"},
                  {"Text2", "p_rate"},         {"Text3", "s_rate"},        {"Text5", "min_stk"},
                  {"TXTRe_order", "Re_order"}, {"txtstkvalue", "stkvalue"}};
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    for (const auto &f : fields)
        d.control(QString::fromLatin1(f.box)).dataField = QString::fromLatin1(f.column);
    // The total adds up the values of the medicines listed, as they print.
    rep.section(QStringLiteral("Section5")).control(QStringLiteral("Label4")).caption =
        ReportFrame::total(ReportFrame::shownTotal(rep, QStringLiteral("txtstkvalue")));
    rep.show();
}
