#include "amountinwords.h"
#include "apperror.h"
#include "mdlkorvane.h"

#include <QHash>
#include <cmath>

void DigitsInWords(QString &word)
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const char *units[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
        const char *teens[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                               "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
        const char *tens[] = {"Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
        t.insert("00", QString());
        for (int i = 1; i <= 9; ++i) {
            t.insert(QString::number(i), units[i - 1]);
            t.insert("0" + QString::number(i), units[i - 1]);
        }
        for (int i = 0; i <= 9; ++i) t.insert(QString::number(10 + i), teens[i]);
        for (int d = 2; d <= 9; ++d) {
            t.insert(QString::number(d * 10), tens[d - 2]);
            for (int u = 1; u <= 9; ++u)
                t.insert(QString::number(d * 10 + u), QString(tens[d - 2]) + " " + units[u - 1]);
        }
        t.insert("25", "Twenty five");
        t.insert("35", "Thirty five");
        return t;
    }();
    auto it = table.constFind(MdlKorvane::WordsPiece);
    if (it != table.constEnd()) word = *it;
}

void AmountInWords(QString &words)
{
    using MdlKorvane::AmountFigures;
    using MdlKorvane::WordsPiece;
    WordsPiece.clear();
    words.clear();
    QString holder;
    bool ok = false;
    const double value = AmountFigures.trimmed().toDouble(&ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch"), QStringLiteral("Korvane"));
    AmountFigures = QString::number(static_cast<long long>(std::floor(value)));

    const QString &f = AmountFigures;
    auto word = [&](int from, int len) {
        WordsPiece = f.mid(from, len);
        DigitsInWords(holder);
        return holder;
    };
    switch (f.size()) {
    case 6:
        words += word(0, 1) + " Lak ";
        if (f.mid(1, 2) != "00") words += word(1, 2) + " Thousands ";
        if (f.mid(3, 1) != "0") words += word(3, 1) + " Hundreed ";
        words += word(4, 2) + " Only.";
        break;
    case 5:
        words += word(0, 2) + " Thousands ";
        if (f.mid(2, 1) != "0") words += word(2, 1) + " Hundreed ";
        words += word(3, 2) + " Only.";
        break;
    case 4:
        words += word(0, 1) + " Thousands ";
        if (f.mid(1, 1) != "0") words += word(1, 1) + " Hundreed ";
        words += word(2, 2) + " Only.";
        break;
    case 3:
        words += word(0, 1) + " Hundreed ";
        words += word(1, 2) + " Only.";
        break;
    case 2: words += word(0, 2) + " Only."; break;
    case 1: words += word(0, 1) + " Only."; break;
    default: break;
    }
}

QString AmountInWordsFor(double amount)
{
    MdlKorvane::AmountFigures = QString::number(amount, 'f', 2);
    AmountInWords(MdlKorvane::AmountWords);
    return MdlKorvane::AmountWords.trimmed();
}
