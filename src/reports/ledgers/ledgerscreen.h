#pragma once
#include "partyledger.h"
#include "reports/frame/reportdialog.h"

class Report;

class DataList;
class QLabel;

// The dialog of a party ledger: a period and one party picked from a list; OK prints the party's
// account for the period on the ledger page, with the balance brought forward and the closing balance.
// The supplier ledgers and the buyer ledger are this screen with their own list and book.
class LedgerScreen : public ReportDialog
{
    Q_OBJECT
  public:
    struct Config {
        QString objectName;
        QString caption;
        QString listLabel;  // "Enter Party Description"
        QString listSource; // the names the list offers
    };
    LedgerScreen(const Config &config, QWidget *parent);

    QLabel *Label3;
    DataList *DataList1;

    void Command1_Click() override;
    void DataList1_Validate();

  protected:
    // The book the ledger reads, chosen when OK is pressed.
    virtual PartyLedger::Book book() const = 0;

  private:
    void runReport();
    void openReport(Report &rep, const QString &party, const PartyLedger &ledger);
};
