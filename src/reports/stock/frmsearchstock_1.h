#pragma once
#include "platform/ui/formbase.h"

#include <QList>
#include <QVariant>
#include <utility>

class DataList;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Item Search": at the counter, type the first letters of a medicine (or of its salt or maker, as the
// setup allows) and see what it costs the shop, its GST, its MRP and how many are in stock today; or
// find which suppliers have supplied a medicine or a batch.
class FrmSearchStock_1 : public FormBase, public SingleInstance<FrmSearchStock_1>
{
    Q_OBJECT
  public:
    explicit FrmSearchStock_1(QWidget *parent = nullptr);

    QRadioButton *Option1; // medicines by name, salt or maker
    QRadioButton *Option2; // suppliers by medicine name or batch
    QLineEdit *TxtSaltName;
    DataList *Dc3Item;
    QLineEdit *txtpurchrate;
    QLineEdit *TxtTaxPer;
    QLineEdit *TxtTaxAmt;
    QLineEdit *TxtRateAfterTax;
    QLineEdit *TxtMrp;
    QLabel *lblStock; // lblFieldLabel(14): the stock to date

    QString SaltSearch;
    QString CompanySearch;

    void TxtSaltName_Change();
    void Dc3Item_LostFocus();
    void StockRefresh(const QString &item);

  protected:
    void Form_Load() override;

  private:
    void ItemListFill();
    // Empties the rates, tax and stock, which belong to the medicine they were read for only.
    void clearFigures();
    QString figuresOf; // the medicine the figures shown belong to; empty when none are shown
    void showRows(const QString &sql, const QList<std::pair<QString, QVariant>> &binds, const QString &shown,
                  const QString &bound);
};
