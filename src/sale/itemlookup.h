#pragma once
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

// Finding a medicine at the counter: the item list (name, "-", pack), the search as the operator types
// (name, and the salt or the manufacturer where the shop switched that on), and the master row by
// barcode or by name. The shop's "my items only" setting narrows every list.
class ItemLookup
{
  public:
    struct ListRow {
        QString itemName; // bound value
        QString itemDesc; // shown: name, "-", pack ("1" without pack)
    };
    struct ItemRow {
        QString itemName;
        QVariant sRate, pRate, pack, vatPer, mrp, p1, p2;
    };

    // The item list rows (item_nm bound, ItemDesc shown): every medicine for a null `typed`, else those
    // whose label, salt or maker begins with it.
    static QSqlQuery listQuery(const QString &typed = QString(), bool saltSearch = false,
                               bool companySearch = false);
    // The range of the label index (name, "-", pack, compared as NOCASE compares) that holds every label
    // beginning with `typed`; none for an empty text or one whose last character has no successor.
    static std::optional<std::pair<QString, QString>> labelRange(const QString &typed);
    static QList<ListRow> list(const QString &typed = QString(), bool saltSearch = false,
                               bool companySearch = false);
    static std::optional<ItemRow> byBarcode(const QString &barcode);
    static std::optional<ItemRow> byName(const QString &itemName);
};
