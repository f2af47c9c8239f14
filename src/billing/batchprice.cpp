#include "batchprice.h"

#include "billing/billarithmetic.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/sql.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace
{
// The batch's first purchase line, the one the batch picks show the MRP and expiry of, with the
// medicine's wholesale rate from the master.
const char *const BatchLineSql = R"(
SELECT p.MRP, p.salerate,
       (SELECT i.WholeSaleRate FROM item i WHERE i.item_nm = p.item_nm ORDER BY i.rowid LIMIT 1), p.expiry_dt
  FROM purch p WHERE p.item_nm = :item AND p.batch_no = :batch ORDER BY p.AutoNo LIMIT 1)";

// A stored figure, whatever it was stored as: a null or a text that is no number reads 0.
double figure(const QVariant &v)
{
    return v.isNull() ? 0 : Numbers::val(v.toString());
}

qint64 paise(double amount)
{
    return std::llround(BillArithmetic::toPaise(amount) * 100);
}
} // namespace

std::optional<BatchPrice::Line> BatchPrice::line(const QString &item, const QString &batch)
{
    if (batch.trimmed().isEmpty()) return std::nullopt;
    QSqlQuery q = Sql::exec(BatchLineSql, {{":item", item}, {":batch", batch}});
    if (!q.next()) return std::nullopt;
    return Line{q.value(0), q.value(1), q.value(2),
                q.value(3).isNull() ? QDate() : Dates::fromIso(q.value(3).toString())};
}

std::optional<BatchPrice> BatchPrice::of(const QString &item, const QString &batch)
{
    const auto l = line(item, batch);
    return l ? fromLine(*l) : std::nullopt;
}

std::optional<BatchPrice> BatchPrice::fromLine(const Line &line)
{
    auto p = fromLine(line.mrp, line.saleRate, line.wholesaleRate);
    if (p) p->expiry = line.expiry;
    return p;
}

bool BatchPrice::abovePaisa(double rate, double ceiling)
{
    return paise(rate) > paise(ceiling);
}

std::optional<BatchPrice> BatchPrice::fromLine(const QVariant &mrp, const QVariant &saleRate,
                                               const QVariant &wholesaleRate)
{
    BatchPrice p;
    p.mrp = figure(mrp);
    if (!(p.mrp > 0)) return std::nullopt;
    // A sale rate of 0 or none (the purchase screen stores 0 for a master's rate above the MRP, an
    // import before the sale rate was stored left none) sells at the MRP; so does one above the MRP.
    const double own = figure(saleRate);
    p.retail = own > 0 && !abovePaisa(own, p.mrp) ? std::min(own, p.mrp) : p.mrp;
    p.wholesaleRate = std::max(0.0, figure(wholesaleRate));
    return p;
}

double BatchPrice::retailLessTax(double taxPer) const
{
    return BillArithmetic::priceLessTax(retail, taxPer);
}

double BatchPrice::wholesaleStart(double taxPer) const
{
    return wholesaleRate > 0 ? wholesaleRate : ceilingLessTax(taxPer);
}

double BatchPrice::ceilingLessTax(double taxPer) const
{
    return BillArithmetic::priceLessTax(mrp, taxPer);
}

bool BatchPrice::rateAbove(double rate, double taxPer) const
{
    return abovePaisa(rate, taxPer < 0 ? mrp : ceilingLessTax(taxPer));
}

QString BatchPrice::refusal(bool taxAdded) const
{
    return QStringLiteral("Rate %1can't be more than the MRP of the batch (%2).")
        .arg(taxAdded ? QStringLiteral("with tax ") : QString(), Numbers::fixed2(mrp));
}

QString BatchPrice::question() const
{
    return QStringLiteral("Rate with tax is more than the MRP of the batch (%1). Save the line anyway?")
        .arg(Numbers::fixed2(mrp));
}
