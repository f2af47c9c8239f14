#pragma once
#include "gstregisterkind.h"
#include "reports/frame/reportdialog.h"

#include <QLineEdit>
#include <optional>

// The face both tax registers share: the period, the rate in "Tax %", OK and Cancel; the register
// itself is chosen by the caption the menu gives the screen.
class TaxRegisterDialog : public ReportDialog
{
    Q_OBJECT
  public:
    TaxRegisterDialog(const QString &objectName, const QString &caption, QWidget *parent);

    QLineEdit *TxtStPer;

    inline static const QString EnterCorrectDate = QStringLiteral("Please enter correct date.");
    inline static const QString EnterTaxPercentage = QStringLiteral("Please enter tax percentage.");

  protected:
    void Form_Load() override;
    // The checks before a register runs, in their order: both dates, then the rate. Each refusal shows
    // its box and gives none.
    std::optional<double> checkedRate();
    // The register the caption names; an error (shown by the handler's trap) for any other caption.
    GstRegisterKind registerKind() const;
};
