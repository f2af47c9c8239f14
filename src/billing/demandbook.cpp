#include "demandbook.h"

#include "core/sql.h"

namespace
{
const char *const AddDemandSql = R"(INSERT INTO DemandEntry (Item_nm, Qty) VALUES (:item, :qty))";
const char *const MarkDemandSql = R"(UPDATE item SET DemandStatus = '$$' WHERE item_nm = :item)";
} // namespace

void DemandBook::add(const QString &item, double qty)
{
    Sql::Transaction tx;
    Sql::exec(AddDemandSql, {{":item", item}, {":qty", qty}});
    Sql::exec(MarkDemandSql, {{":item", item}});
    tx.commit();
}
