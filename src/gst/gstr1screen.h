#pragma once
#include "gstr1export.h"
#include "reports/frame/reportdialog.h"

// What the two GSTR-1 screens share: the period, OK writing the sheet afresh into the data folder's
// GSTR folder and saying where it went, and the progress of a long month.
class Gstr1Screen : public ReportDialog
{
    Q_OBJECT
  public:
    Gstr1Screen(const QString &objectName, const QString &caption, Gstr1Export::Sheet sheet,
                bool cancelCloses, QWidget *parent);

    void Command1_Click() override;

    inline static const QString NoDataFound = QStringLiteral("No data found.");
    // The box that says where the sheet went.
    static QString savedText(const QString &path);

  private:
    void exportSheet();
    Gstr1Export::Sheet sheet;
    bool cancelCloses;
};
