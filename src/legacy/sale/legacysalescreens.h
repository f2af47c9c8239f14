#pragma once
#include "legacyretailsale.h"

// The four earlier retail sale screens, each the one screen with its row of the variant table and an
// instance of its own, so each is opened, loaded and closed by its own name.
class frmretailsale : public LegacyRetailSale, public SingleInstance<frmretailsale>
{
    Q_OBJECT
  public:
    explicit frmretailsale(QWidget *parent = nullptr) : LegacyRetailSale(LegacySaleVariant::oldest(), parent)
    {
    }
};

class frmretailsale_new : public LegacyRetailSale, public SingleInstance<frmretailsale_new>
{
    Q_OBJECT
  public:
    explicit frmretailsale_new(QWidget *parent = nullptr)
        : LegacyRetailSale(LegacySaleVariant::retailSaleNew(), parent)
    {
    }
};

class frmretailsale_1Previous : public LegacyRetailSale, public SingleInstance<frmretailsale_1Previous>
{
    Q_OBJECT
  public:
    explicit frmretailsale_1Previous(QWidget *parent = nullptr)
        : LegacyRetailSale(LegacySaleVariant::previous(), parent)
    {
    }
};

class FrmRetailsale_1Previous_1 : public LegacyRetailSale, public SingleInstance<FrmRetailsale_1Previous_1>
{
    Q_OBJECT
  public:
    explicit FrmRetailsale_1Previous_1(QWidget *parent = nullptr)
        : LegacyRetailSale(LegacySaleVariant::previousCopy(), parent)
    {
    }
};

// Registers the four screens by their names ("frmretailsale" is the one the entry-user screen opens)
// and answers the purchase screens' call for the oldest screen's browse buttons.
void registerLegacySaleScreens();

// The routines other screens call to switch the oldest retail sale screen's fields and buttons. Each
// acts on that screen, loading it unseen when it is not loaded; the calling screen does not change.
namespace MdlKorvane
{
void RetailSaleFieldsOn();
void RetailSaleFieldsOff();
void RetailSaleEditButtons();
void RetailSaleBrowseButtons();
} // namespace MdlKorvane
