#include "ledgerscreen.h"

#include "core/errors.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/report/reportformat.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "reports/frame/reportframe.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <optional>
#include <QPushButton>
#include <QTimer>

LedgerScreen::LedgerScreen(const Config &config, QWidget *parent)
    : ReportDialog(Look{config.objectName, config.caption, DateBoxes::Period,
                        QStringLiteral("Enter Starting Date "), QStringLiteral("Enter Ending Date "), false,
                        false, 6120, 5600},
                   parent)
{
    Label3 = whiteCaption(config.listLabel, QStringLiteral("Label3"), this);
    DataList1 = new DataList(this);
    DataList1->setObjectName(QStringLiteral("DataList1"));
    DataList1->setMinimumHeight(160);
    DataList1->setRowSource(Sql::exec(config.listSource), QStringLiteral("emp_id"));
    extras()->addWidget(Label3);
    extras()->addWidget(DataList1);
    LeaveWatcher::watch(DataList1, QStringLiteral("DataList1_Validate"), [this] {
        if (QApplication::focusWidget() == Command2) return;
        Trap::lastError(LastErrorTitle, [this] { DataList1_Validate(); });
    });
}

void LedgerScreen::DataList1_Validate()
{
    if (!DataList1->text().isEmpty()) return;
    Msg::critical(QStringLiteral("Can't be blank."), LastErrorTitle);
    QPointer<DataList> list(DataList1);
    QTimer::singleShot(0, DataList1, [list] {
        if (list) list->setFocus(Qt::OtherFocusReason);
    });
}

void LedgerScreen::Command1_Click()
{
    Trap::lastError(LastErrorTitle, [this] { runReport(); });
}

void LedgerScreen::runReport()
{
    const QString party = DataList1->text();
    std::optional<PartyLedger> ledger;
    ReportFrame::run({.check =
                          [&] {
                              if (!party.isEmpty() && toDate().isValid() && fromDate().isValid()) return true;
                              Msg::critical(QStringLiteral("Enter proper values."), caption());
                              return false;
                          },
                      .rows = [&] { return ledger.emplace(book(), party, fromDate(), toDate()).rows(); },
                      .layout = QStringLiteral("RepPartyLedgerDetailed"),
                      .noRows = [this] { Msg::info(QStringLiteral("No any items to show."), caption()); },
                      .open = [&](Report &rep) { openReport(rep, party, *ledger); }});
}

void LedgerScreen::openReport(Report &rep, const QString &party, const PartyLedger &ledger)
{
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    h.control(QStringLiteral("Label5")).caption = QStringLiteral("From...");
    h.control(QStringLiteral("Label7")).caption = Text1->text();
    h.control(QStringLiteral("Label29")).caption = Text2->text();
    h.control(QStringLiteral("Label8")).caption = party;
    h.control(QStringLiteral("LblOpBal")).caption =
        ReportFormat::apply(ledger.opening(), QStringLiteral("0.00"));
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    d.control(QStringLiteral("TxtDoc_dt")).dataField = QStringLiteral("dt");
    d.control(QStringLiteral("TxtDoc_No")).dataField = QStringLiteral("doc_no");
    d.control(QStringLiteral("TxtType")).dataField = QStringLiteral("type");
    d.control(QStringLiteral("TxtDrAmount")).dataField = QStringLiteral("dramount");
    d.control(QStringLiteral("TxtCrAmount")).dataField = QStringLiteral("cramount");
    // The period's totals add up the rows as they print.
    const double debit = ReportFrame::shownTotal(rep, QStringLiteral("TxtDrAmount")).toDouble();
    const double credit = ReportFrame::shownTotal(rep, QStringLiteral("TxtCrAmount")).toDouble();
    ReportSection &f = rep.section(QStringLiteral("Section5"));
    f.control(QStringLiteral("LblDrTtl")).caption = ReportFrame::total(debit);
    f.control(QStringLiteral("LblCrTtl")).caption = ReportFrame::total(credit);
    f.control(QStringLiteral("LblClBal")).caption =
        ReportFormat::apply(ledger.closing(debit, credit), QStringLiteral("0.00"));
    rep.show();
}
