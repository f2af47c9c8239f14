#include "frmsearchstock_1.h"

#include "billing/stockmovements.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/likepattern.h"
#include "core/mdlkorvane.h"
#include "core/setup.h"
#include "core/sql.h"
#include "platform/ui/datalist.h"
#include "platform/ui/leavewatcher.h"
#include "reports/frame/reportframe.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
const char *const readAllItems = R"(
SELECT DISTINCT item_nm, item_nm || '-' || iif(pack IS NULL, '1', pack) || '-' || iif(demandstatus IS NULL, '', demandstatus)
  AS ItemDesc
FROM item WHERE (:onlyMine = 0 OR myitem = 'Y') ORDER BY item_nm)";

const char *const readItemDetails =
    R"(SELECT S_rate, p_rate, PACK, vat_per, MRP FROM item WHERE item_nm = :item)";

QLineEdit *readOnlyBox(const QString &name, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    return b;
}

QString plain(double v)
{
    return ReportFrame::plainNumber(v);
}
} // namespace

FrmSearchStock_1::FrmSearchStock_1(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmSearchStock_1"));
    setCaption(QStringLiteral("Item Search"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(720, 520);

    Option1 = new QRadioButton(QStringLiteral("Salt / Item / Company Name"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Search Party on Item Name / Batch No"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    TxtSaltName = new QLineEdit(this);
    TxtSaltName->setObjectName(QStringLiteral("TxtSaltName"));
    Dc3Item = new DataList(this);
    Dc3Item->setObjectName(QStringLiteral("Dc3Item"));
    txtpurchrate = readOnlyBox(QStringLiteral("txtpurchrate"), this);
    TxtTaxPer = readOnlyBox(QStringLiteral("TxtTaxPer"), this);
    TxtTaxAmt = readOnlyBox(QStringLiteral("TxtTaxAmt"), this);
    TxtRateAfterTax = readOnlyBox(QStringLiteral("TxtRateAfterTax"), this);
    TxtMrp = readOnlyBox(QStringLiteral("TxtMrp"), this);
    lblStock = new QLabel(this);
    lblStock->setObjectName(QStringLiteral("lblFieldLabel14"));

    auto *outer = new QVBoxLayout(this);
    auto *modes = new QHBoxLayout;
    modes->addWidget(Option1);
    modes->addWidget(Option2);
    outer->addLayout(modes);
    outer->addWidget(TxtSaltName);
    auto *body = new QHBoxLayout;
    body->addWidget(Dc3Item, 3);
    auto *panel = new QGridLayout;
    const struct {
        const char *name, *text;
        QWidget *box;
    } rows[] = {
        {"lblFieldLabel10", "P. Rate", txtpurchrate}, {"lblFieldLabel0", "Tax %", TxtTaxPer},
        {"lblFieldLabel1", "Tax", TxtTaxAmt},         {"lblFieldLabel3", "Rate After Tax", TxtRateAfterTax},
        {"lblFieldLabel40", "MRP", TxtMrp},           {"lblFieldLabel12", "Stock ", lblStock}};
    int r = 0;
    for (const auto &row : rows) {
        auto *l = new QLabel(QString::fromLatin1(row.text), this);
        l->setObjectName(QString::fromLatin1(row.name));
        panel->addWidget(l, r, 0);
        panel->addWidget(row.box, r++, 1);
    }
    panel->setRowStretch(r, 1);
    body->addLayout(panel, 2);
    outer->addLayout(body, 1);

    connect(TxtSaltName, &QLineEdit::textChanged, this, [this] { TxtSaltName_Change(); });
    // The figures shown belong to the name chosen: another row of the list (by the arrows, or a search
    // that selects its one row) empties them until it is chosen in turn.
    connect(Dc3Item, &DataList::rowSelected, this, [this] {
        if (Dc3Item->boundText() != figuresOf) clearFigures();
    });
    onEnter(TxtSaltName, [this] { Trap::lastError(EntryErrorTitle, [this] { Dc3Item->setFocus(); }); });
    connect(Dc3Item, &DataList::enterPressed, this, [this] { Dc3Item_LostFocus(); });
    for (auto mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier})
        onKey(Qt::Key_F2, mods, [this] { Dc3Item_LostFocus(); });
    LeaveWatcher::watch(Dc3Item, QStringLiteral("Dc3Item_LostFocus"), [this] { Dc3Item_LostFocus(); });
}

void FrmSearchStock_1::Form_Load()
{
    // Letters typed as soon as the search opens go into the search box, not to the mode buttons.
    TxtSaltName->setFocus();
    Trap::lastError(EntryErrorTitle, [this] {
        ItemListFill();
        SaltSearch = SetupChoice(QStringLiteral("ISOS"));
        if (SaltSearch.isEmpty()) SaltSearch = QStringLiteral("N");
        CompanySearch = SetupChoice(QStringLiteral("ISOC"));
        if (CompanySearch.isEmpty()) CompanySearch = QStringLiteral("N");
    });
}

void FrmSearchStock_1::ItemListFill()
{
    showRows(readAllItems, {{QStringLiteral(":onlyMine"), MdlKorvane::ItemFilter.isEmpty() ? 0 : 1}},
             QStringLiteral("ItemDesc"), QStringLiteral("item_nm"));
}

void FrmSearchStock_1::showRows(const QString &sql, const QList<std::pair<QString, QVariant>> &binds,
                                const QString &shown, const QString &bound)
{
    QSqlQuery rows = Sql::exec(sql, binds);
    Dc3Item->setRowSource(std::move(rows), shown, bound);
    // One row found is the one; a typed search shows its first match chosen, so Enter takes it.
    if (Dc3Item->listCount() == 1) Dc3Item->setSelectedRow(0);
    Dc3Item->chooseFirstMatch(TxtSaltName->text());
}

void FrmSearchStock_1::clearFigures()
{
    for (QLineEdit *b : {txtpurchrate, TxtTaxPer, TxtTaxAmt, TxtRateAfterTax, TxtMrp})
        b->clear();
    lblStock->clear();
    figuresOf.clear();
}

// A name being typed is a new name: the last medicine's figures go at once.
void FrmSearchStock_1::TxtSaltName_Change()
{
    clearFigures();
    Trap::procedure(QStringLiteral("TxtSaltName_Change"), [this] {
        const QString typed = TxtSaltName->text();
        const QString pattern = LikePattern::startsWith(typed);
        if (Option1->isChecked()) {
            QString cond = QStringLiteral("item_nm LIKE :p ESCAPE '\\'");
            if (SaltSearch == QLatin1String("Y")) cond += QStringLiteral(" OR saltname LIKE :p ESCAPE '\\'");
            if (CompanySearch == QLatin1String("Y"))
                cond += QStringLiteral(" OR company LIKE :p ESCAPE '\\'");
            const QString sql =
                QStringLiteral(
                    "SELECT DISTINCT item_nm, item_nm || '-' || iif(pack IS NULL, '1', pack) || '-' ||"
                    " iif(demandstatus IS NULL, '', demandstatus) || ' - ' ||"
                    " iif(saltname IS NULL, '', saltname) AS ItemDesc FROM item WHERE (%1)"
                    " AND (:onlyMine = 0 OR myitem = 'Y') ORDER BY item_nm")
                    .arg(cond);
            showRows(sql,
                     {{QStringLiteral(":p"), pattern},
                      {QStringLiteral(":onlyMine"), MdlKorvane::ItemFilter.isEmpty() ? 0 : 1}},
                     QStringLiteral("ItemDesc"), QStringLiteral("item_nm"));
        } else {
            const QString sql =
                typed.isEmpty()
                    ? QStringLiteral("SELECT DISTINCT emp_id FROM purch ORDER BY emp_id")
                    : QStringLiteral("SELECT DISTINCT emp_id FROM purch WHERE item_nm LIKE :p "
                                     "ESCAPE '\\' OR batch_no LIKE :p ESCAPE '\\' ORDER BY emp_id");
            showRows(sql,
                     typed.isEmpty() ? QList<std::pair<QString, QVariant>>{}
                                     : QList<std::pair<QString, QVariant>>{{QStringLiteral(":p"), pattern}},
                     QStringLiteral("emp_id"), QStringLiteral("emp_id"));
        }
    });
}

void FrmSearchStock_1::Dc3Item_LostFocus()
{
    const QString v = Dc3Item->boundText();
    if (v.isEmpty()) return;
    Trap::lastError(EntryErrorTitle, [this, v] {
        clearFigures();
        txtpurchrate->setText(QStringLiteral("0"));
        TxtMrp->setText(QStringLiteral("0"));
        figuresOf = v;
        QSqlQuery q = Sql::exec(readItemDetails, {{QStringLiteral(":item"), v}});
        // A supplier's name (the supplier search) is no medicine: nothing more to show.
        if (!q.next()) return;
        const QVariant pRate = q.value(QStringLiteral("p_rate"));
        const QVariant mrp = q.value(QStringLiteral("MRP"));
        const QVariant vat = q.value(QStringLiteral("vat_per"));
        txtpurchrate->setText(pRate.isNull() ? QStringLiteral("0") : ReportFrame::plainNumber(pRate));
        TxtMrp->setText(mrp.isNull() ? QStringLiteral("0") : ReportFrame::plainNumber(mrp));
        if (vat.isNull()) {
            TxtTaxPer->clear();
            TxtTaxAmt->clear();
            TxtRateAfterTax->setText(TxtMrp->text());
        } else {
            TxtTaxPer->setText(ReportFrame::plainNumber(vat));
            const double tax = TxtTaxPer->text().toDouble() * txtpurchrate->text().toDouble() / 100;
            TxtTaxAmt->setText(plain(tax));
            TxtRateAfterTax->setText(plain(txtpurchrate->text().toDouble() + TxtTaxAmt->text().toDouble()));
        }
        StockRefresh(v);
    });
}

void FrmSearchStock_1::StockRefresh(const QString &item)
{
    // Today's stock in loose units, as every screen and report counts it.
    lblStock->setText(ReportFrame::plainNumber(StockMovements::ofItem(item, QDate::currentDate())));
}
