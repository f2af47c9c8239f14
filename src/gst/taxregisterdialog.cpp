#include "taxregisterdialog.h"
#include "billing/taxlines.h"

#include "core/apperror.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/taborder.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>

TaxRegisterDialog::TaxRegisterDialog(const QString &objectName, const QString &caption, QWidget *parent)
    : ReportDialog(Look{objectName, caption, DateBoxes::Period, QStringLiteral("Enter From  Date"),
                        QStringLiteral("Enter To Date"), false, false, 6120, 4200},
                   parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(whiteCaption(QStringLiteral("Tax %"), QStringLiteral("Label3"), this));
    TxtStPer = new QLineEdit(this);
    TxtStPer->setObjectName(QStringLiteral("TxtStPer"));
    TxtStPer->setMaximumWidth(120);
    row->addWidget(TxtStPer);
    row->addStretch(1);
    extras()->addLayout(row);
    // The rate box stands between the dates and the buttons, and Tab walks them in that order.
    TabOrder::chain({Text1, Text2, TxtStPer, Command1, Command2});
}

void TaxRegisterDialog::Form_Load()
{
    Trap::lastError(LastErrorTitle, [] { MdlKorvane::OpenConnection(); });
}

std::optional<double> TaxRegisterDialog::checkedRate()
{
    if (!periodEntered(EnterCorrectDate)) return std::nullopt;
    const std::optional<double> rate = TaxLines::typedRate(TxtStPer->text());
    if (!rate) Msg::info(EnterTaxPercentage, caption());
    return rate;
}

GstRegisterKind TaxRegisterDialog::registerKind() const
{
    const std::optional<GstRegisterKind> kind = GstRegisterKinds::forCaption(caption());
    if (!kind) throw AppError(0, QStringLiteral("No tax register is called \"%1\".").arg(caption()));
    return *kind;
}
