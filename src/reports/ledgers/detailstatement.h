#pragma once
#include "reports/frame/reportdialog.h"

class Report;

class DataCombo;
class DataList;
class QLabel;
class QLineEdit;

// The line-by-line statement of a period: every sale (or purchase) line and every return line, one
// row each in date order, with the totals of each column and the amount net of returns. The sale
// statement narrows by medicine; the purchase statement also by bill number and supplier, and for one
// bill adds its discount, tax and net amount.
class DetailStatement : public ReportDialog
{
    Q_OBJECT
  public:
    enum class Book { Sale, Purchase };
    DetailStatement(Book book, const QString &objectName, const QString &caption, QWidget *parent);

    DataCombo *DC1;               // a medicine; empty: every medicine
    QLabel *Label3 = nullptr;     // purchase: "Enter Bill No."
    QLineEdit *Text3 = nullptr;   // purchase: a bill number; empty: every bill
    DataList *Dc1Party = nullptr; // purchase: a supplier; none picked: every supplier
    QLabel *Label4 = nullptr;     // purchase: the hint under the lists

    void Command1_Click() override;

  private:
    struct Filter {
        QString condition;
        QList<std::pair<QString, QVariant>> binds;
    };
    Filter filter() const;
    void fillSaleLines(const Filter &f);
    void fillPurchaseLines(const Filter &f);
    void runReport();
    void openReport(Report &rep, const Filter &f);

    Book book;
};
