#pragma once
#include "core/sql.h"

#include <QDate>
#include <QString>

// One line of a purchase or wholesale bill as the operator finished it on the screen, with the bill's
// header values and the line's figures as the counter worked them out (BillArithmetic).
struct BillLine {
    QDate dt;
    QString docNo;
    QString type; // "Cash", "Credit" or "Return"
    QString party;
    QString item;
    double qty = 0;
    double rate = 0;
    QString batchNo;
    QDate expiry;
    double stPer = 0;
    double stAmt = 0;
    double amt = 0;
    double net = 0; // the line's own net, to the plan's places
    QString entryType;
    QString username;
    QString tpt;
    QString lrNo;
    QDate lrDt;
    QString formReq;
    QString caseText;
    double discPer = 0;
    double discAmt = 0;
    double deal = 0;
    double mrp = 0;
    QString pack;
    double saleRate = 0;
    QString docType;

    // The line's values bound by the names the purchase and wholesale line statements use (":dt" ...
    // ":saleRate", and ":stockQty", the loose units it moves; the document kind, which only purchases
    // store, is the caller's).
    Sql::Binds binds() const;
};
