#pragma once
#include "stocklines.h"
#include "stockreportkind.h"

#include "core/sql.h"
#include "platform/report/reportrows.h"

#include "reports/frame/reportdialog.h"
#include "reports/frame/reportframe.h"

#include <QDate>
#include <optional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSqlQuery;
class Report;

// "Item Stock Ledger": what is in stock as on a date, the shop's one stock figure (StockMovements) in
// loose units. One screen gives four lists by the caption its menu item sets: the item
// stock, the stock per batch, the stock expiring within 30 to 120 days and the medicines at or below
// their minimum stock. The dashboard also runs it unseen, for a spreadsheet of the expiry or minimum
// list or for the ticker's text.
class Form30 : public ReportDialog, public SingleInstance<Form30>
{
    Q_OBJECT
  public:
    explicit Form30(QWidget *parent = nullptr);

    QLabel *Label1; // "Expiry Days", never shown
    QRadioButton *Opt30;
    QRadioButton *Opt60;
    QRadioButton *Opt90;
    QRadioButton *Opt120;
    QCheckBox *ChkTransacted;
    QCheckBox *ChkExport;

    void Command1_Click() override;

    void showExpiryOptions(bool visible);
    // Selects the option of a window of 30, 60, 90 or 120 days; other values leave the choice.
    void selectExpiryDays(int days);
    int expiryDays() const;

    // The list statement of a report: one row per medicine (per batch or expiry date in those lists),
    // summed from the lines or from the kept batch stock.
    static QString listStatement(StockReportKind kind, bool onlyTransacted,
                                 StockLines::Source source = StockLines::Source::Lines);

    // The batch-wise list of a shop of this many medicines or more is read in parts on all the machine's
    // cores; a smaller one by its one statement.
    static inline int ItemsReadInParts = 2000;
    // The batch-wise list with "Only Transacted Items" from a kept source, read in parts (PartedRead): the
    // rows of listStatement, in its order. None when the shop has fewer medicines than ItemsReadInParts or
    // the parts cannot be read so.
    static std::optional<ReportRows> batchesInParts(StockLines::Source source, const Sql::Binds &binds);

  protected:
    void Form_Load() override;

  private:
    void runReport();
    void runForDashboard(StockReportKind kind, const QDate &asOn, bool onlyTransacted);
    ReportRows readList(QSqlQuery &list, StockReportKind kind, const QDate &asOn, bool onlyTransacted,
                        bool forExport) const;
    Sql::Binds listBinds(StockReportKind kind, const QDate &asOn) const;
    void showList(StockReportKind kind, Report &rep);
    // Writes the list's spreadsheet after the page is shown (from the event loop, once this OK is done).
    void exportWhenShown(QSqlQuery &&list, const ReportFrame::PrintedColumns &columns);
};
