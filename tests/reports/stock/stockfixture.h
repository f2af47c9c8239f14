#pragma once
#include "support/korvanetest.h"

#include "platform/report/report.h"
#include "reports/stock/registerstockreports.h"

#include <QDate>
#include <QStringList>

// A shop with a few medicines and the lines the stock reports read, built row by row per test. The
// purchase lines carry no pack of their own: the medicine's counts (ten tablets a pack unless a test
// says otherwise).
class StockReportTest : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        registerStockReportScreens();
    }

    static QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

    void item(const QString &name, const QVariant &opening, const QVariant &mrp = 0,
              const QVariant &minStk = QVariant(), const QString &pack = "10", const QVariant &pRate = 50)
    {
        exec("INSERT INTO item (item_nm, ope_bal, MRP, min_stk, pack, p_rate) VALUES (?, ?, ?, ?, ?, ?)",
             {name, opening, mrp, minStk, pack, pRate});
    }
    void purch(const QString &kind, const QString &name, double qty, const QDate &dt,
               const QVariant &deal = 0, const QString &batch = QString(), const QDate &expiry = QDate())
    {
        exec("INSERT INTO purch (doc_no, dt, emp_id, EntryType, item_nm, qty, deal, batch_no, expiry_dt) "
             "VALUES ('P1', ?, 'Supplier', ?, ?, ?, ?, ?, ?)",
             {iso(dt), kind, name, qty, deal, batch, expiry.isValid() ? QVariant(iso(expiry)) : QVariant()});
    }
    void sale(const QString &kind, const QString &name, double qty, const QDate &dt,
              const QString &batch = QString(), const QDate &expiry = QDate(), const QString &type = "Cash")
    {
        // Kind "S" is the wholesale screen's (packs), every other kind the counter's (tablets).
        exec("INSERT INTO sale (doc_no, dt, EntryType, type, emp_id, item_nm, qty, batch_no, expiry_dt, "
             "SaleKind) "
             "VALUES ('1', ?, ?, ?, 'CASH', ?, ?, ?, ?, ?)",
             {iso(dt), kind, type, name, qty, batch, expiry.isValid() ? QVariant(iso(expiry)) : QVariant(),
              kind == "S" ? "Wholesale" : "Retail"});
    }

    // The texts of one detail field on every page, top to bottom.
    QStringList column(const QString &field) const
    {
        QStringList out;
        const ReportDocument &doc = *reports->last().document;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto *i : doc.page(p).find(field))
                out << i->text();
        return out;
    }
    QString label(const QString &name) const
    {
        const auto *i = reports->last().document->page(reports->last().document->pageCount() - 1).item(name);
        return i ? i->text() : QStringLiteral("<none>");
    }
};
