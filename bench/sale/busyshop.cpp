#include "busyshop.h"

#include "core/mdlkorvane.h"
#include "core/sql.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace {
const char *const Syllables[] = {"PA", "RA", "CE", "TA", "MOL", "AZI", "THRO", "MY", "CIN", "DO", "LO",
                                 "VIX", "NEO", "GA", "BI", "ZOL", "FEN", "ACI", "LOX", "ON", "DEX", "ME"};

QString medicineName(QRandomGenerator &rng, int i)
{
    QString name;
    const int parts = 2 + int(rng.bounded(2));
    for (int p = 0; p < parts; ++p) name += Syllables[rng.bounded(int(std::size(Syllables)))];
    return name + QStringLiteral(" %1").arg(i % 1000);
}
} // namespace

void BusyShop::generate() const
{
    QRandomGenerator rng(20260101);
    QSqlDatabase db = MdlKorvane::DbConnection();
    Sql::Transaction tx;
    QStringList names;
    QStringList packs;
    {
        QSqlQuery q(db);
        q.prepare("INSERT INTO item (item_nm, pack, p_rate, MRP, vat_per, P1, P2, SaltName, Company, BarCode) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < medicines; ++i) {
            const QString name = medicineName(rng, i);
            const QString pack = (i % 3 == 0) ? QStringLiteral("1X%1").arg(10 + i % 5) : QString::number(10 + i % 5);
            const double rate = 5 + rng.bounded(500) / 10.0;
            names << name;
            packs << pack;
            q.addBindValue(name);
            q.addBindValue(pack);
            q.addBindValue(rate);
            q.addBindValue(rate * 1.3);
            q.addBindValue(i % 4 == 0 ? 5 : 12);
            q.addBindValue(0);
            q.addBindValue(0);
            q.addBindValue(QStringLiteral("SALT %1").arg(i % 700));
            q.addBindValue(QStringLiteral("MAKER %1").arg(i % 150));
            q.addBindValue(QStringLiteral("89%1").arg(1000000 + i));
            q.exec();
        }
    }
    const QDate start(2023, 4, 1);
    {
        QSqlQuery q(db);
        q.prepare("INSERT INTO purch (doc_no, dt, emp_id, EntryType, DocType, type, item_nm, batch_no, expiry_dt, "
                  "pack, qty, deal, rate, mrp, amt, net_amt) VALUES (?,?,?,?,'B','Credit',?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < purchaseLines; ++i) {
            const int item = i % medicines;
            const QDate dt = start.addDays(i * 1095 / purchaseLines);
            const double qty = 5 + rng.bounded(50);
            q.addBindValue(QString::number(1000 + i / 20));
            q.addBindValue(dt.toString("yyyy-MM-dd"));
            q.addBindValue(QStringLiteral("SUPPLIER %1").arg(i % 80));
            q.addBindValue(i % 50 == 0 ? "R" : "P");
            q.addBindValue(names[item]);
            q.addBindValue(QStringLiteral("B%1-%2").arg(item).arg(i / medicines % 5));
            q.addBindValue(dt.addYears(2).toString("yyyy-MM-28"));
            q.addBindValue(packs[item]);
            q.addBindValue(qty);
            q.addBindValue(i % 7 == 0 ? QVariant(1) : QVariant());
            q.addBindValue(10.0);
            q.addBindValue(13.0);
            q.addBindValue(qty * 10);
            q.addBindValue(qty * 11.2);
            q.exec();
        }
    }
    {
        QSqlQuery q(db);
        q.prepare("INSERT INTO sale (username, doc_no, dt, type, doctor_nm, emp_id, item_nm, batch_no, expiry_dt, "
                  "pack, vat_per, vat_amt, qty, rate, amt, net_amt, Purch_Rate, EntryType, disc_per, disc_amt, "
                  "StockQty, MRP, SaleKind) VALUES ('counter',?,?,'Cash','Self',?,?,?,?,?,12,1,?,?,?,?,8,'P',0,0,?,?,"
                  "'Retail')");
        for (int i = 0; i < saleLines; ++i) {
            const int item = int(rng.bounded(medicines));
            const QDate dt = start.addDays(i * 1095 / saleLines);
            const double qty = 1 + rng.bounded(20);
            q.addBindValue(QString::number(1 + i / 5));
            q.addBindValue(dt.toString("yyyy-MM-dd"));
            q.addBindValue(QStringLiteral("BUYER %1").arg(i % 5000));
            q.addBindValue(names[item]);
            q.addBindValue(QStringLiteral("B%1-%2").arg(item).arg(i % 5));
            q.addBindValue(dt.addYears(2).toString("yyyy-MM-28"));
            q.addBindValue(packs[item]);
            q.addBindValue(qty);
            q.addBindValue(40.0);
            q.addBindValue(qty * 4);
            q.addBindValue(qty * 4);
            q.addBindValue(qty);
            q.addBindValue(45.0);
            q.exec();
        }
    }
    tx.commit();
}
