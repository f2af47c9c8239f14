#pragma once
#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

// The bills of one kind of sale in table `sale` ("Retail" for the counter screens, "Wholesale" for the
// wholesale ones): the next bill number, storing a line, finishing a bill, reading, deleting and
// renumbering bills. Every write that belongs together runs in one transaction, and every statement
// touches only lines of its own kind, so retail and wholesale bills that share a number stay apart.
class SaleBillStore {
public:
    explicit SaleBillStore(QString saleKind) : kind(std::move(saleKind)) {}

    // One line as the counter stores it; texts as they stand in the boxes. Discount, tax and net are
    // not given: they are worked out from the amount as the bill's finish works them out.
    struct Line {
        QString username, docNo, type, doctor, buyer, item, batch, pack, entryType;
        QDate date;
        QString expiryText; // the hidden expiry box: empty -> null, a date -> that date, else 01/01/2025
        double vatPer = 0, qty = 0, rate = 0, amt = 0, purchRate = 0, discPer = 0, mrp = 0;
    };

    // One more than the highest number of any bill in `sale`, whatever its kind ("1" for none).
    static QString nextBillNo();

    // Stores a line (replacing the line `replaceAutoNo` when given) in one transaction; returns its AutoNo.
    // The amount is stored to two decimals, discount, tax and net as LineArithmetic::fromAmount() gives
    // them, which are the figures the finish stores too.
    qint64 saveLine(const Line &line, std::optional<qint64> replaceAutoNo = std::nullopt) const;
    // Copies the header onto every line of the bill and works out discount, tax and net again, together.
    void finishBill(const QString &docNo, const QDate &date, const QString &type, const QString &doctor,
                    const QString &buyer) const;
    // Works out amount, discount, tax and net of every stored line of this kind from rate, pack and qty.
    void recomputeStoredLines() const;

    // The bill's lines with ItemDesc (name, "-", pack or "1") and every column, in the order stored.
    QSqlQuery billLines(const QString &docNo, const QDate &date) const;
    // One line with ItemDesc and every column; not positioned on a row when it is gone.
    QSqlQuery line(qint64 autoNo) const;
    void deleteLine(qint64 autoNo) const;
    void deleteBill(const QString &docNo, const QDate &date) const;

    // The distinct bills (date ISO, number) whose lines have this EntryType, by date then number as text.
    QList<std::pair<QString, QString>> bills(const QString &entryType) const;
    // The buyer of a stored bill; null when no line has that number and date.
    QVariant billBuyer(const QString &docNo, const QDate &date) const;

    enum class Change { Changed, NothingMatched, TargetTaken };
    // Gives the bill a new number, date and buyer, refusing a number and date that hold another bill.
    Change changeBill(const QString &oldNo, const QDate &oldDate, const QString &newNo, const QDate &newDate,
                      const QString &buyer) const;

    const QString &saleKind() const { return kind; }

private:
    QString kind;
};
