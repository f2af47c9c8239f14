#include "earliermakes.h"

#include "core/batchcost.h"
#include "core/sql.h"

#include <QSqlQuery>

namespace
{
// Each trigger word for word as that make wrote it into the file: the upgrade knows the make by this text.
const char *const AnyLineMakeTriggers[] = {
    // tr_sale_soldbymonth_insert
    "CREATE TRIGGER tr_sale_soldbymonth_insert AFTER INSERT ON sale BEGIN INSERT INTO SoldByMonth "
    "(Month, SaleKind, item_nm, batch_no, EntryType, pack, qty, amt, disc_amt, vat_amt, deal, Lines, "
    "PurchRate, PurchPack) SELECT (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END), (CASE WHEN new.SaleKind = 'Wholesale' THEN 'Wholesale' ELSE 'Retail' "
    "END), new.item_nm, new.batch_no, new.EntryType, new.pack, 0, 0, 0, 0, 0, 0, p.rate, p.pack FROM "
    "(SELECT 1) LEFT JOIN purch p ON p.AutoNo = (SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = "
    "new.item_nm AND q.batch_no = new.batch_no) WHERE coalesce(new.EntryType, '') <> 'E' AND "
    "coalesce(new.type, '') NOT LIKE 'E%' AND (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END) IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SoldByMonth WHERE Month IS "
    "(CASE WHEN new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) "
    "<> '00' THEN substr(new.dt, 1, 7) END) AND SaleKind = (CASE WHEN new.SaleKind = 'Wholesale' "
    "THEN 'Wholesale' ELSE 'Retail' END) AND item_nm IS new.item_nm AND batch_no IS new.batch_no AND "
    "EntryType IS new.EntryType AND pack IS new.pack); UPDATE SoldByMonth SET qty = round(qty + "
    "round(coalesce(new.qty, 0), 6), 6), amt = round(amt + round(coalesce(new.amt, 0), 6), 6), "
    "disc_amt = round(disc_amt + round(coalesce(new.disc_amt, 0), 6), 6), vat_amt = round(vat_amt + "
    "round(coalesce(new.vat_amt, 0), 6), 6), deal = round(deal + round(coalesce(new.deal, 0), 6), "
    "6), Lines = Lines + 1 WHERE Month IS (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END) AND SaleKind = (CASE WHEN new.SaleKind = 'Wholesale' THEN 'Wholesale' "
    "ELSE 'Retail' END) AND item_nm IS new.item_nm AND batch_no IS new.batch_no AND EntryType IS "
    "new.EntryType AND pack IS new.pack AND coalesce(new.EntryType, '') <> 'E' AND "
    "coalesce(new.type, '') NOT LIKE 'E%' AND (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END) IS NOT NULL;  END",
    // tr_sale_soldbymonth_delete
    "CREATE TRIGGER tr_sale_soldbymonth_delete AFTER DELETE ON sale BEGIN UPDATE SoldByMonth SET qty "
    "= round(qty - round(coalesce(old.qty, 0), 6), 6), amt = round(amt - round(coalesce(old.amt, 0), "
    "6), 6), disc_amt = round(disc_amt - round(coalesce(old.disc_amt, 0), 6), 6), vat_amt = "
    "round(vat_amt - round(coalesce(old.vat_amt, 0), 6), 6), deal = round(deal - "
    "round(coalesce(old.deal, 0), 6), 6), Lines = Lines - 1 WHERE Month IS (CASE WHEN old.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' THEN "
    "substr(old.dt, 1, 7) END) AND SaleKind = (CASE WHEN old.SaleKind = 'Wholesale' THEN 'Wholesale' "
    "ELSE 'Retail' END) AND item_nm IS old.item_nm AND batch_no IS old.batch_no AND EntryType IS "
    "old.EntryType AND pack IS old.pack AND coalesce(old.EntryType, '') <> 'E' AND "
    "coalesce(old.type, '') NOT LIKE 'E%' AND (CASE WHEN old.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' THEN "
    "substr(old.dt, 1, 7) END) IS NOT NULL; DELETE FROM SoldByMonth WHERE Month IS (CASE WHEN old.dt "
    "GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' THEN "
    "substr(old.dt, 1, 7) END) AND SaleKind = (CASE WHEN old.SaleKind = 'Wholesale' THEN 'Wholesale' "
    "ELSE 'Retail' END) AND item_nm IS old.item_nm AND batch_no IS old.batch_no AND EntryType IS "
    "old.EntryType AND pack IS old.pack AND Lines = 0;  END",
    // tr_sale_soldbymonth_update
    "CREATE TRIGGER tr_sale_soldbymonth_update AFTER UPDATE OF dt, item_nm, batch_no, SaleKind, "
    "EntryType, type, pack, qty, amt, disc_amt, vat_amt, deal ON sale BEGIN UPDATE SoldByMonth SET "
    "qty = round(qty - round(coalesce(old.qty, 0), 6), 6), amt = round(amt - round(coalesce(old.amt, "
    "0), 6), 6), disc_amt = round(disc_amt - round(coalesce(old.disc_amt, 0), 6), 6), vat_amt = "
    "round(vat_amt - round(coalesce(old.vat_amt, 0), 6), 6), deal = round(deal - "
    "round(coalesce(old.deal, 0), 6), 6), Lines = Lines - 1 WHERE Month IS (CASE WHEN old.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' THEN "
    "substr(old.dt, 1, 7) END) AND SaleKind = (CASE WHEN old.SaleKind = 'Wholesale' THEN 'Wholesale' "
    "ELSE 'Retail' END) AND item_nm IS old.item_nm AND batch_no IS old.batch_no AND EntryType IS "
    "old.EntryType AND pack IS old.pack AND coalesce(old.EntryType, '') <> 'E' AND "
    "coalesce(old.type, '') NOT LIKE 'E%' AND (CASE WHEN old.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' THEN "
    "substr(old.dt, 1, 7) END) IS NOT NULL; DELETE FROM SoldByMonth WHERE Month IS (CASE WHEN old.dt "
    "GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' THEN "
    "substr(old.dt, 1, 7) END) AND SaleKind = (CASE WHEN old.SaleKind = 'Wholesale' THEN 'Wholesale' "
    "ELSE 'Retail' END) AND item_nm IS old.item_nm AND batch_no IS old.batch_no AND EntryType IS "
    "old.EntryType AND pack IS old.pack AND Lines = 0;  INSERT INTO SoldByMonth (Month, SaleKind, "
    "item_nm, batch_no, EntryType, pack, qty, amt, disc_amt, vat_amt, deal, Lines, PurchRate, "
    "PurchPack) SELECT (CASE WHEN new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND "
    "substr(new.dt, 9, 2) <> '00' THEN substr(new.dt, 1, 7) END), (CASE WHEN new.SaleKind = "
    "'Wholesale' THEN 'Wholesale' ELSE 'Retail' END), new.item_nm, new.batch_no, new.EntryType, "
    "new.pack, 0, 0, 0, 0, 0, 0, p.rate, p.pack FROM (SELECT 1) LEFT JOIN purch p ON p.AutoNo = "
    "(SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = new.item_nm AND q.batch_no = new.batch_no) "
    "WHERE coalesce(new.EntryType, '') <> 'E' AND coalesce(new.type, '') NOT LIKE 'E%' AND (CASE "
    "WHEN new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' "
    "THEN substr(new.dt, 1, 7) END) IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SoldByMonth WHERE "
    "Month IS (CASE WHEN new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND "
    "substr(new.dt, 9, 2) <> '00' THEN substr(new.dt, 1, 7) END) AND SaleKind = (CASE WHEN "
    "new.SaleKind = 'Wholesale' THEN 'Wholesale' ELSE 'Retail' END) AND item_nm IS new.item_nm AND "
    "batch_no IS new.batch_no AND EntryType IS new.EntryType AND pack IS new.pack); UPDATE "
    "SoldByMonth SET qty = round(qty + round(coalesce(new.qty, 0), 6), 6), amt = round(amt + "
    "round(coalesce(new.amt, 0), 6), 6), disc_amt = round(disc_amt + round(coalesce(new.disc_amt, "
    "0), 6), 6), vat_amt = round(vat_amt + round(coalesce(new.vat_amt, 0), 6), 6), deal = round(deal "
    "+ round(coalesce(new.deal, 0), 6), 6), Lines = Lines + 1 WHERE Month IS (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END) AND SaleKind = (CASE WHEN new.SaleKind = 'Wholesale' THEN 'Wholesale' "
    "ELSE 'Retail' END) AND item_nm IS new.item_nm AND batch_no IS new.batch_no AND EntryType IS "
    "new.EntryType AND pack IS new.pack AND coalesce(new.EntryType, '') <> 'E' AND "
    "coalesce(new.type, '') NOT LIKE 'E%' AND (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END) IS NOT NULL;  END",
    // tr_purch_soldbymonth_insert
    "CREATE TRIGGER tr_purch_soldbymonth_insert AFTER INSERT ON purch BEGIN UPDATE SoldByMonth SET "
    "(PurchRate, PurchPack) = (SELECT p.rate, p.pack FROM purch p WHERE p.AutoNo = (SELECT "
    "max(q.AutoNo) FROM purch q WHERE q.item_nm = SoldByMonth.item_nm AND q.batch_no = "
    "SoldByMonth.batch_no)) WHERE item_nm = new.item_nm AND batch_no = new.batch_no;  END",
    // tr_purch_soldbymonth_delete
    "CREATE TRIGGER tr_purch_soldbymonth_delete AFTER DELETE ON purch BEGIN UPDATE SoldByMonth SET "
    "(PurchRate, PurchPack) = (SELECT p.rate, p.pack FROM purch p WHERE p.AutoNo = (SELECT "
    "max(q.AutoNo) FROM purch q WHERE q.item_nm = SoldByMonth.item_nm AND q.batch_no = "
    "SoldByMonth.batch_no)) WHERE item_nm = old.item_nm AND batch_no = old.batch_no;  END",
    // tr_purch_soldbymonth_update
    "CREATE TRIGGER tr_purch_soldbymonth_update AFTER UPDATE OF AutoNo, item_nm, batch_no, rate, "
    "pack ON purch BEGIN UPDATE SoldByMonth SET (PurchRate, PurchPack) = (SELECT p.rate, p.pack FROM "
    "purch p WHERE p.AutoNo = (SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = "
    "SoldByMonth.item_nm AND q.batch_no = SoldByMonth.batch_no)) WHERE item_nm = old.item_nm AND "
    "batch_no = old.batch_no;  UPDATE SoldByMonth SET (PurchRate, PurchPack) = (SELECT p.rate, "
    "p.pack FROM purch p WHERE p.AutoNo = (SELECT max(q.AutoNo) FROM purch q WHERE q.item_nm = "
    "SoldByMonth.item_nm AND q.batch_no = SoldByMonth.batch_no)) WHERE item_nm = new.item_nm AND "
    "batch_no = new.batch_no;  END",
};
// The make that costed a pack at its bill or challan line's list rate, word for word likewise.
const char *const ListRateMakeTriggers[] = {
    // tr_sale_soldbymonth_insert
    "CREATE TRIGGER tr_sale_soldbymonth_insert AFTER INSERT ON sale BEGIN INSERT INTO SoldByMonth "
    "(Month, SaleKind, item_nm, batch_no, EntryType, pack, qty, amt, disc_amt, vat_amt, deal, "
    "Lines, PurchRate, PurchPack) SELECT (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END), (CASE WHEN new.SaleKind = 'Wholesale' THEN 'Wholesale' ELSE "
    "'Retail' END), new.item_nm, new.batch_no, new.EntryType, new.pack, 0, 0, 0, 0, 0, 0, p.rate, "
    "p.pack FROM (SELECT 1) LEFT JOIN purch p ON p.AutoNo = (SELECT max(q.AutoNo) FROM purch q "
    "WHERE q.item_nm = new.item_nm AND q.batch_no = new.batch_no AND q.EntryType = 'P') WHERE "
    "coalesce(new.EntryType, '') <> 'E' AND coalesce(new.type, '') NOT LIKE 'E%' AND (CASE WHEN "
    "new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' "
    "THEN substr(new.dt, 1, 7) END) IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SoldByMonth WHERE "
    "Month IS (CASE WHEN new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND "
    "substr(new.dt, 9, 2) <> '00' THEN substr(new.dt, 1, 7) END) AND SaleKind = (CASE WHEN "
    "new.SaleKind = 'Wholesale' THEN 'Wholesale' ELSE 'Retail' END) AND item_nm IS new.item_nm AND "
    "batch_no IS new.batch_no AND EntryType IS new.EntryType AND pack IS new.pack); UPDATE "
    "SoldByMonth SET qty = round(qty + round(coalesce(new.qty, 0), 6), 6), amt = round(amt + "
    "round(coalesce(new.amt, 0), 6), 6), disc_amt = round(disc_amt + round(coalesce(new.disc_amt, "
    "0), 6), 6), vat_amt = round(vat_amt + round(coalesce(new.vat_amt, 0), 6), 6), deal = "
    "round(deal + round(coalesce(new.deal, 0), 6), 6), Lines = Lines + 1 WHERE Month IS (CASE WHEN "
    "new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' "
    "THEN substr(new.dt, 1, 7) END) AND SaleKind = (CASE WHEN new.SaleKind = 'Wholesale' THEN "
    "'Wholesale' ELSE 'Retail' END) AND item_nm IS new.item_nm AND batch_no IS new.batch_no AND "
    "EntryType IS new.EntryType AND pack IS new.pack AND coalesce(new.EntryType, '') <> 'E' AND "
    "coalesce(new.type, '') NOT LIKE 'E%' AND (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END) IS NOT NULL;  END",
    // tr_sale_soldbymonth_delete
    "CREATE TRIGGER tr_sale_soldbymonth_delete AFTER DELETE ON sale BEGIN UPDATE SoldByMonth SET "
    "qty = round(qty - round(coalesce(old.qty, 0), 6), 6), amt = round(amt - "
    "round(coalesce(old.amt, 0), 6), 6), disc_amt = round(disc_amt - round(coalesce(old.disc_amt, "
    "0), 6), 6), vat_amt = round(vat_amt - round(coalesce(old.vat_amt, 0), 6), 6), deal = "
    "round(deal - round(coalesce(old.deal, 0), 6), 6), Lines = Lines - 1 WHERE Month IS (CASE WHEN "
    "old.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' "
    "THEN substr(old.dt, 1, 7) END) AND SaleKind = (CASE WHEN old.SaleKind = 'Wholesale' THEN "
    "'Wholesale' ELSE 'Retail' END) AND item_nm IS old.item_nm AND batch_no IS old.batch_no AND "
    "EntryType IS old.EntryType AND pack IS old.pack AND coalesce(old.EntryType, '') <> 'E' AND "
    "coalesce(old.type, '') NOT LIKE 'E%' AND (CASE WHEN old.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' THEN "
    "substr(old.dt, 1, 7) END) IS NOT NULL; DELETE FROM SoldByMonth WHERE Month IS (CASE WHEN "
    "old.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' "
    "THEN substr(old.dt, 1, 7) END) AND SaleKind = (CASE WHEN old.SaleKind = 'Wholesale' THEN "
    "'Wholesale' ELSE 'Retail' END) AND item_nm IS old.item_nm AND batch_no IS old.batch_no AND "
    "EntryType IS old.EntryType AND pack IS old.pack AND Lines = 0;  END",
    // tr_sale_soldbymonth_update
    "CREATE TRIGGER tr_sale_soldbymonth_update AFTER UPDATE OF dt, item_nm, batch_no, SaleKind, "
    "EntryType, type, pack, qty, amt, disc_amt, vat_amt, deal ON sale BEGIN UPDATE SoldByMonth SET "
    "qty = round(qty - round(coalesce(old.qty, 0), 6), 6), amt = round(amt - "
    "round(coalesce(old.amt, 0), 6), 6), disc_amt = round(disc_amt - round(coalesce(old.disc_amt, "
    "0), 6), 6), vat_amt = round(vat_amt - round(coalesce(old.vat_amt, 0), 6), 6), deal = "
    "round(deal - round(coalesce(old.deal, 0), 6), 6), Lines = Lines - 1 WHERE Month IS (CASE WHEN "
    "old.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' "
    "THEN substr(old.dt, 1, 7) END) AND SaleKind = (CASE WHEN old.SaleKind = 'Wholesale' THEN "
    "'Wholesale' ELSE 'Retail' END) AND item_nm IS old.item_nm AND batch_no IS old.batch_no AND "
    "EntryType IS old.EntryType AND pack IS old.pack AND coalesce(old.EntryType, '') <> 'E' AND "
    "coalesce(old.type, '') NOT LIKE 'E%' AND (CASE WHEN old.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' THEN "
    "substr(old.dt, 1, 7) END) IS NOT NULL; DELETE FROM SoldByMonth WHERE Month IS (CASE WHEN "
    "old.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(old.dt, 9, 2) <> '00' "
    "THEN substr(old.dt, 1, 7) END) AND SaleKind = (CASE WHEN old.SaleKind = 'Wholesale' THEN "
    "'Wholesale' ELSE 'Retail' END) AND item_nm IS old.item_nm AND batch_no IS old.batch_no AND "
    "EntryType IS old.EntryType AND pack IS old.pack AND Lines = 0;  INSERT INTO SoldByMonth "
    "(Month, SaleKind, item_nm, batch_no, EntryType, pack, qty, amt, disc_amt, vat_amt, deal, "
    "Lines, PurchRate, PurchPack) SELECT (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END), (CASE WHEN new.SaleKind = 'Wholesale' THEN 'Wholesale' ELSE "
    "'Retail' END), new.item_nm, new.batch_no, new.EntryType, new.pack, 0, 0, 0, 0, 0, 0, p.rate, "
    "p.pack FROM (SELECT 1) LEFT JOIN purch p ON p.AutoNo = (SELECT max(q.AutoNo) FROM purch q "
    "WHERE q.item_nm = new.item_nm AND q.batch_no = new.batch_no AND q.EntryType = 'P') WHERE "
    "coalesce(new.EntryType, '') <> 'E' AND coalesce(new.type, '') NOT LIKE 'E%' AND (CASE WHEN "
    "new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' "
    "THEN substr(new.dt, 1, 7) END) IS NOT NULL AND NOT EXISTS (SELECT 1 FROM SoldByMonth WHERE "
    "Month IS (CASE WHEN new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND "
    "substr(new.dt, 9, 2) <> '00' THEN substr(new.dt, 1, 7) END) AND SaleKind = (CASE WHEN "
    "new.SaleKind = 'Wholesale' THEN 'Wholesale' ELSE 'Retail' END) AND item_nm IS new.item_nm AND "
    "batch_no IS new.batch_no AND EntryType IS new.EntryType AND pack IS new.pack); UPDATE "
    "SoldByMonth SET qty = round(qty + round(coalesce(new.qty, 0), 6), 6), amt = round(amt + "
    "round(coalesce(new.amt, 0), 6), 6), disc_amt = round(disc_amt + round(coalesce(new.disc_amt, "
    "0), 6), 6), vat_amt = round(vat_amt + round(coalesce(new.vat_amt, 0), 6), 6), deal = "
    "round(deal + round(coalesce(new.deal, 0), 6), 6), Lines = Lines + 1 WHERE Month IS (CASE WHEN "
    "new.dt GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' "
    "THEN substr(new.dt, 1, 7) END) AND SaleKind = (CASE WHEN new.SaleKind = 'Wholesale' THEN "
    "'Wholesale' ELSE 'Retail' END) AND item_nm IS new.item_nm AND batch_no IS new.batch_no AND "
    "EntryType IS new.EntryType AND pack IS new.pack AND coalesce(new.EntryType, '') <> 'E' AND "
    "coalesce(new.type, '') NOT LIKE 'E%' AND (CASE WHEN new.dt GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND substr(new.dt, 9, 2) <> '00' THEN "
    "substr(new.dt, 1, 7) END) IS NOT NULL;  END",
    // tr_purch_soldbymonth_insert
    "CREATE TRIGGER tr_purch_soldbymonth_insert AFTER INSERT ON purch BEGIN UPDATE SoldByMonth SET "
    "(PurchRate, PurchPack) = (SELECT p.rate, p.pack FROM purch p WHERE p.AutoNo = (SELECT "
    "max(q.AutoNo) FROM purch q WHERE q.item_nm = SoldByMonth.item_nm AND q.batch_no = "
    "SoldByMonth.batch_no AND q.EntryType = 'P')) WHERE item_nm = new.item_nm AND batch_no = "
    "new.batch_no;  END",
    // tr_purch_soldbymonth_delete
    "CREATE TRIGGER tr_purch_soldbymonth_delete AFTER DELETE ON purch BEGIN UPDATE SoldByMonth SET "
    "(PurchRate, PurchPack) = (SELECT p.rate, p.pack FROM purch p WHERE p.AutoNo = (SELECT "
    "max(q.AutoNo) FROM purch q WHERE q.item_nm = SoldByMonth.item_nm AND q.batch_no = "
    "SoldByMonth.batch_no AND q.EntryType = 'P')) WHERE item_nm = old.item_nm AND batch_no = "
    "old.batch_no;  END",
    // tr_purch_soldbymonth_update
    "CREATE TRIGGER tr_purch_soldbymonth_update AFTER UPDATE OF AutoNo, item_nm, batch_no, "
    "EntryType, rate, pack ON purch BEGIN UPDATE SoldByMonth SET (PurchRate, PurchPack) = (SELECT "
    "p.rate, p.pack FROM purch p WHERE p.AutoNo = (SELECT max(q.AutoNo) FROM purch q WHERE "
    "q.item_nm = SoldByMonth.item_nm AND q.batch_no = SoldByMonth.batch_no AND q.EntryType = 'P')) "
    "WHERE item_nm = old.item_nm AND batch_no = old.batch_no;  UPDATE SoldByMonth SET (PurchRate, "
    "PurchPack) = (SELECT p.rate, p.pack FROM purch p WHERE p.AutoNo = (SELECT max(q.AutoNo) FROM "
    "purch q WHERE q.item_nm = SoldByMonth.item_nm AND q.batch_no = SoldByMonth.batch_no AND "
    "q.EntryType = 'P')) WHERE item_nm = new.item_nm AND batch_no = new.batch_no;  END",
};

// A make's six triggers in place of this make's.
void keepSoldByMonthAs(const char *const (&statements)[6])
{
    for (const char *table : {"sale", "purch"})
        for (const char *when : {"insert", "delete", "update"})
            Sql::exec(QStringLiteral("DROP TRIGGER IF EXISTS tr_%1_soldbymonth_%2")
                          .arg(QLatin1String(table), QLatin1String(when)));
    for (const char *statement : statements)
        Sql::exec(QString::fromLatin1(statement));
}
} // namespace

void keepSoldByMonthAsTheAnyLineMake()
{
    keepSoldByMonthAs(AnyLineMakeTriggers);
}

void keepSoldByMonthAsTheListRateMake()
{
    keepSoldByMonthAs(ListRateMakeTriggers);
}

void keepSoldByMonthAsTheKindPMake()
{
    // That make's triggers are this make's but for the look-up of a batch's costing line.
    const QString now = BatchCost::costingLine(QStringLiteral("q.")),
                  then = QStringLiteral("q.EntryType = 'P'");
    QList<std::pair<QString, QString>> triggers;
    QSqlQuery q = Sql::exec(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name GLOB 'tr_*_soldbymonth_*'"));
    while (q.next())
        triggers.append({q.value(0).toString(), q.value(1).toString()});
    for (const auto &[name, sql] : triggers) {
        if (!sql.contains(now)) continue;
        Sql::exec(QStringLiteral("DROP TRIGGER %1").arg(name));
        Sql::exec(QString(sql).replace(now, then));
    }
}
