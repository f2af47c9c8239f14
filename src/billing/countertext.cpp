#include "countertext.h"

#include "core/numbers.h"

#include <QRegularExpression>

double CounterText::listStock(const QString &batchText)
{
    const int hash = batchText.indexOf('#');
    return Numbers::val(hash >= 0 ? batchText.mid(hash + 1) : batchText);
}

bool CounterText::isNumeric(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?\s*(\d{1,3}(,\d{3})+|\d+)?(\.\d*)?\s*$)"));
    const QString t = text.trimmed();
    if (t.isEmpty() || t == "." || t == "+" || t == "-") return false;
    const auto m = re.match(t);
    return m.hasMatch() && t.contains(QRegularExpression(QStringLiteral("\\d")));
}
