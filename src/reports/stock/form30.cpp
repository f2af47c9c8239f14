#include "form30.h"
#include "stocklines.h"

#include "billing/packunits.h"
#include "core/apperror.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/sql.h"
#include "platform/report/report.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "reports/frame/busycursor.h"
#include "reports/frame/partedread.h"
#include "reports/frame/reportframe.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace
{

// An empty minimum level or deal becomes 0. A value that is 0 already is stored as the integer 0 (the
// columns' numeric affinity), so only the rows that would change are written: rewriting every
// medicine's 0 at every run costs a write of the whole item table for nothing.
const char *const clearEmptyMinimum =
    R"(UPDATE item SET min_stk = 0 WHERE min_stk IS NULL OR (min_stk = 0 AND typeof(min_stk) <> 'integer'))";
const char *const clearEmptyDeal =
    R"(UPDATE WholeSale SET deal = 0 WHERE deal IS NULL OR (deal = 0 AND typeof(deal) <> 'integer'))";
const char *const readOpeningStock = R"(SELECT item_nm, ope_bal FROM item)";
const QString NoItems = QStringLiteral("No any items to show.");

// Every run of the lists, seen or unseen, clears the empty levels and deals first, together.
void clearEmptyLevels()
{
    Sql::Transaction tx;
    Sql::exec(clearEmptyMinimum);
    Sql::exec(clearEmptyDeal);
    tx.commit();
}

// The column a report groups its lines by beside the medicine, as the stock rows and the item carry it.
QString extraColumn(StockReportKind kind)
{
    switch (kind) {
    case StockReportKind::BatchWise:
        return QStringLiteral("batch_no");
    case StockReportKind::ExpiryWise:
        return QStringLiteral("expiry_dt");
    default:
        return QString();
    }
}

// The stock rows of a list: the shop's stock (StockMovements) per medicine (per batch, per expiry date),
// in loose units, with what came in (bought, free goods with it, less returns to the supplier) and what
// went out (sold, free goods with it, less returns from buyers) beside it, so that the opening stock +
// bought - sold is the balance. The opening stock counts for the
// medicine: in the item lists as it is, in the batch-wise list in a row of no batch, and not in the
// expiry list, as it has no expiry date. The expiry list takes every line whose expiry falls in the
// window, whatever its date.
QString linesStatement(StockReportKind kind, StockLines::Source source)
{
    const QString extra = extraColumn(kind);
    StockMovements::Listing l;
    l.groupBy = extra.isEmpty() ? QStringLiteral("item_nm") : QStringLiteral("item_nm, ") + extra;
    l.measures = {{StockMovements::Measure::Stock, QStringLiteral("bal")},
                  {StockMovements::Measure::Bought, QStringLiteral("pq")},
                  {StockMovements::Measure::Sold, QStringLiteral("sq")}};
    l.indexesMissing = StockLines::indexesMissing();
    if (kind == StockReportKind::ExpiryWise) {
        l.lineCondition = l.keptCondition = QStringLiteral("expiry_dt >= :winFrom AND expiry_dt < :winNext");
        return StockMovements::listingSql(l, source);
    }
    l.lineCondition = ReportFrame::asOnCondition(QStringLiteral("dt"));
    const QString opening =
        kind == StockReportKind::BatchWise
            ? QStringLiteral("SELECT item_nm, NULL AS batch_no, ope_bal AS bal, 0 AS pq, 0 AS sq FROM item")
            : QStringLiteral("SELECT item_nm, ope_bal AS bal, 0 AS pq, 0 AS sq FROM item");
    return opening + QStringLiteral(" UNION ALL ") + StockMovements::listingSql(l, source);
}

// "Only Transacted Items": a row that holds a stock, above or below zero (the opening stock too). A
// medicine sold and never bought is listed at its balance below zero; one that came to none (sold out, or
// all sent back) is left out, as is a medicine without a figure.
QString transacted(const QString &balance)
{
    return QStringLiteral("%1 <> 0").arg(balance);
}

// A range of medicine names: from :nameFrom up to, not including, :nameTo, in any letter case (as the
// names are ordered and matched); an end not set is open. The whole list is the range of no ends.
struct NameRange {
    QVariant from, to;
};

QString inRange(const QString &column, const NameRange &range)
{
    QStringList c;
    if (!range.from.isNull()) c << column + QStringLiteral(" >= :nameFrom COLLATE NOCASE");
    if (!range.to.isNull()) c << column + QStringLiteral(" < :nameTo COLLATE NOCASE");
    return c.join(QStringLiteral(" AND "));
}

// The batches as the batch-wise list with "Only Transacted Items" gives them, from the kept
// stock: the rows, their figures and their order are the general statement's (listStatement), read
// without its two sorts of every group and its look-up of the medicine per group. The batches come from
// the kept stock per row of the item master (StockMovements::listingPerItemSql), each summed once where it
// is read; the row of no batch adds the medicine's opening stock (of every item row of its name) to what
// its kept rows of no batch count, for the medicines that have either. The general statement orders the
// batches by their text as it stands (a batch no. of the union of the opening rows has no collation).
// Only the medicines of `range` are listed; a medicine's rows all come from its name, so the lists of
// ranges one after another are the whole list.
QString keptBatchesInStock(StockLines::Source source, const NameRange &range = {})
{
    StockMovements::Listing l;
    l.groupBy = QStringLiteral("item_nm, batch_no");
    l.keptCondition = QStringLiteral("k.batch_no IS NOT NULL");
    // The item master is read whole in its own order (+ takes the name's index away from the range), so
    // each medicine's kept rows come from ix_batchstock one after another and need no sort.
    l.itemCondition = inRange(QStringLiteral("+i.item_nm"), range);
    l.measures = {{StockMovements::Measure::Stock, QStringLiteral("bal")},
                  {StockMovements::Measure::Bought, QStringLiteral("pq")},
                  {StockMovements::Measure::Sold, QStringLiteral("sq")}};
    const QString noBatch = QStringLiteral("k.item_nm = i.item_nm AND k.batch_no IS NULL");
    auto withOpening = [&](StockMovements::Measure m, const QString &opening) {
        return QStringLiteral("(SELECT sum(v) FROM (SELECT %1 AS v FROM item o WHERE o.item_nm = i.item_nm "
                              "UNION ALL %2))")
            .arg(opening, StockMovements::keptSumSql(m, source, noBatch));
    };
    const QString itemsOfNoBatch =
        range.from.isNull() && range.to.isNull()
            ? QString()
            : QStringLiteral(" AND ") + inRange(QStringLiteral("i.item_nm"), range);
    // LIMIT -1 keeps the batches' sums where they are made: the outer condition moved into that select
    // would sum each batch's stock a second time (a sum over a subquery is never taken for another).
    return StockMovements::keptWith(source, inRange(QStringLiteral("item_nm"), range)) +
           QStringLiteral(
               "SELECT s.bal AS aqty, s.bal * i.MRP / %1 AS StockValue, i.item_nm AS item_nm, "
               "i.p_rate AS p_rate, i.pack AS pack, s.batch_no AS batch_no, s.pq AS PurchQty, s.sq AS "
               "SaleQty "
               "FROM (SELECT * FROM (%2 LIMIT -1) UNION ALL "
               "SELECT i.rowid AS item_row, NULL AS batch_no, %3 AS bal, %4 AS pq, %5 AS sq FROM item i "
               "WHERE (EXISTS (SELECT 1 FROM item o WHERE o.item_nm = i.item_nm AND o.ope_bal <> 0) "
               "OR EXISTS (SELECT 1 FROM BatchStock k WHERE %6))%7) s "
               "CROSS JOIN item i ON i.rowid = s.item_row WHERE %8 "
               "ORDER BY i.item_nm, s.batch_no COLLATE BINARY")
               .arg(PackUnits::countedUnitsSql(QStringLiteral("i.pack")),
                    StockMovements::listingPerItemSql(l, source),
                    withOpening(StockMovements::Measure::Stock, QStringLiteral("o.ope_bal")),
                    withOpening(StockMovements::Measure::Bought, QStringLiteral("0")),
                    withOpening(StockMovements::Measure::Sold, QStringLiteral("0")), noBatch, itemsOfNoBatch,
                    transacted(QStringLiteral("s.bal")));
}

// The item lists print a medicine a row with its opening stock, bought and sold; the batch and expiry
// lists a batch (expiry date) a row.
bool perItem(StockReportKind kind)
{
    return kind == StockReportKind::ItemStock || kind == StockReportKind::Minimum;
}

QString layoutOf(StockReportKind kind)
{
    return perItem(kind) ? QStringLiteral("RepItemStock_New") : QStringLiteral("REPITEMCONSOther");
}

// A medicine's name in small letters as the opening stocks are looked up by it: its text lowered
// (QString::toLower) in UTF-8. A name of plain ASCII letters, as nearly all are, is lowered here in place,
// without a lowered string of its own for every item row and every row of the list.
std::string lowered(const QString &name)
{
    std::string key;
    key.reserve(size_t(name.size()));
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80) return name.toLower().toStdString();
        key.push_back(char(u >= u'A' && u <= u'Z' ? u + (u'a' - u'A') : u));
    }
    return key;
}

// The item lists show each row's opening stock in a column of its own, added to the rows in place: the
// opening stock its balance counts, that of every item row of its name.
void addOpeningStock(ReportRows &rows)
{
    std::unordered_map<std::string, QVariant> opening;
    opening.reserve(size_t(rows.size()) + 1);
    Sql::forEachRow(QString::fromLatin1(readOpeningStock), {}, [&](const QSqlQuery &items) {
        QVariant &sum = opening[lowered(items.value(0).toString())];
        const QVariant v = items.value(1);
        if (!v.isNull())
            sum = sum.isNull() ? QVariant(v.toDouble()) : QVariant(sum.toDouble() + v.toDouble());
        else if (!sum.isValid())
            sum = v;
    });
    const int nameCol = rows.columnIndex(QStringLiteral("item_nm"));
    // A medicine's rows follow one another: its name is looked up once for all of them.
    QString lastName;
    QVariant lastOpening;
    bool looked = false;
    rows.addColumn(QStringLiteral("ope_bal"), [&](int r) {
        const QString name = rows.value(r, nameCol).toString();
        if (!looked || name != lastName) {
            const auto found = opening.find(lowered(name));
            lastOpening = found == opening.end() ? QVariant() : found->second;
            lastName = name;
            looked = true;
        }
        return lastOpening;
    });
}

// The columns the list's rows print in: the page binds them, and its spreadsheet, seen or unseen, writes
// each figure as they print it.
void bindColumns(StockReportKind kind, Report &rep)
{
    ReportSection &d = rep.section(QStringLiteral("Section1"));
    d.control(QStringLiteral("Text1")).dataField = QStringLiteral("item_nm");
    d.control(QStringLiteral("TxtBalance")).dataField = QStringLiteral("aqty");
    d.control(QStringLiteral("TxtRate")).dataField = QStringLiteral("p_rate");
    d.control(QStringLiteral("TxtPack")).dataField = QStringLiteral("pack");
    d.control(QStringLiteral("TxtValue")).dataField = QStringLiteral("stockvalue");
    if (perItem(kind)) {
        d.control(QStringLiteral("TxtOpBal")).dataField = QStringLiteral("ope_bal");
        d.control(QStringLiteral("TxtPurch")).dataField = QStringLiteral("purchqty");
        d.control(QStringLiteral("TxtSale")).dataField = QStringLiteral("saleqty");
    } else {
        const bool batch = kind == StockReportKind::BatchWise;
        ReportControl &extra = d.control(QStringLiteral("TxtExtra"));
        extra.dataField = batch ? QStringLiteral("batch_no") : QStringLiteral("Expiry_dt");
        // Expiry dates are kept as ISO text; the page shows them as the counter types them.
        extra.format = batch ? QString() : QStringLiteral("dd/MM/yyyy");
    }
}

} // namespace

Form30::Form30(QWidget *parent)
    : ReportDialog(Look{QStringLiteral("Form30"), QStringLiteral("Item Stock Ledger"), DateBoxes::AsOn,
                        QString(), QStringLiteral("As On Date"), false, true, 6600, 4300},
                   parent)
{
    Label1 = whiteCaption(QStringLiteral("Expiry Days"), QStringLiteral("Label1"), this);
    Label1->hide();
    auto *options = new QHBoxLayout;
    options->addWidget(Label1);
    const struct {
        QRadioButton **member;
        const char *name;
        const char *text;
    } opts[] = {{&Opt30, "Opt30", "30 Days"},
                {&Opt60, "Opt60", "60 Days"},
                {&Opt90, "Opt90", "90 Days"},
                {&Opt120, "Opt120", "120 Days"}};
    for (const auto &o : opts) {
        *o.member = new QRadioButton(QString::fromLatin1(o.text), this);
        (*o.member)->setObjectName(QString::fromLatin1(o.name));
        options->addWidget(*o.member);
    }
    Opt30->setChecked(true);
    extras()->addLayout(options);
    showExpiryOptions(false);

    ChkTransacted = new QCheckBox(QStringLiteral("Only Transacted Items"), this);
    ChkTransacted->setObjectName(QStringLiteral("ChkTransacted"));
    ChkTransacted->setChecked(true);
    ChkExport = new QCheckBox(QStringLiteral("Export to Excel"), this);
    ChkExport->setObjectName(QStringLiteral("ChkExport"));
    ChkExport->setChecked(true);
    extras()->addWidget(ChkTransacted);
    extras()->addWidget(ChkExport);
}

void Form30::Form_Load()
{
    Text2->setText(Dates::today());
}

void Form30::showExpiryOptions(bool visible)
{
    for (QRadioButton *o : {Opt30, Opt60, Opt90, Opt120})
        o->setVisible(visible);
}

void Form30::selectExpiryDays(int days)
{
    for (auto [o, d] : {std::pair{Opt30, 30}, {Opt60, 60}, {Opt90, 90}, {Opt120, 120}})
        if (d == days) o->setChecked(true);
}

int Form30::expiryDays() const
{
    if (Opt120->isChecked()) return 120;
    if (Opt90->isChecked()) return 90;
    if (Opt60->isChecked()) return 60;
    return 30;
}

void Form30::Command1_Click()
{
    const bool ran = Trap::lastError(LastErrorTitle, [this] { runReport(); });
    if (!ran) {
        // A request that failed is not left behind to turn the operator's next OK into an export.
        MdlKorvane::ExportRequest.clear();
        MdlKorvane::TickerRequest.clear();
    }
}

QString Form30::listStatement(StockReportKind kind, bool onlyTransacted, StockLines::Source source)
{
    if (kind == StockReportKind::BatchWise && onlyTransacted && source != StockLines::Source::Lines)
        return keptBatchesInStock(source);
    const QString extra = extraColumn(kind);
    const QString groupCols =
        extra.isEmpty() ? QStringLiteral("item_nm") : QStringLiteral("item_nm, ") + extra;
    QString sql =
        QStringLiteral("WITH lines AS (%1), stock AS (SELECT %2, sum(bal) AS aqty, sum(pq) AS purchqty,"
                       " sum(sq) AS saleqty FROM lines GROUP BY %2)"
                       " SELECT s.aqty AS aqty, s.aqty * i.MRP / %3 AS StockValue, i.item_nm AS item_nm,"
                       " i.p_rate AS p_rate, i.pack AS pack")
            .arg(linesStatement(kind, source), groupCols,
                 PackUnits::countedUnitsSql(QStringLiteral("i.pack")));
    if (kind == StockReportKind::BatchWise) sql += QStringLiteral(", s.batch_no AS batch_no");
    if (kind == StockReportKind::ExpiryWise) sql += QStringLiteral(", s.expiry_dt AS expiry_Dt");
    sql += QStringLiteral(", s.purchqty AS PurchQty, s.saleqty AS SaleQty"
                          " FROM item i LEFT JOIN stock s ON s.item_nm = i.item_nm WHERE 1 = 1");
    if (kind == StockReportKind::ExpiryWise)
        sql += QStringLiteral(" AND s.aqty > 0");
    else if (onlyTransacted)
        sql += QStringLiteral(" AND ") + transacted(QStringLiteral("s.aqty"));
    if (kind == StockReportKind::Minimum) sql += QStringLiteral(" AND s.aqty <= i.min_stk");
    // A medicine's batches (expiry dates) in their order, the row of no batch first.
    sql += extra.isEmpty() ? QStringLiteral(" ORDER BY i.item_nm")
                           : QStringLiteral(" ORDER BY i.item_nm, s.") + extra;
    return sql;
}

// By ranges of medicine names of about as many medicines each, a few ranges per thread so that no thread
// is left with the longest part alone.
std::optional<ReportRows> Form30::batchesInParts(StockLines::Source source, const Sql::Binds &binds)
{
    if (source == StockLines::Source::Lines || PartedRead::threads() < 2) return std::nullopt;
    QStringList names;
    Sql::forEachRow(QStringLiteral("SELECT item_nm FROM item WHERE item_nm IS NOT NULL ORDER BY item_nm"), {},
                    [&](const QSqlQuery &q) { names << q.value(0).toString(); });
    if (names.size() < ItemsReadInParts) return std::nullopt;
    const int wanted = PartedRead::threads() * 3;
    QStringList bounds; // each range's first name, in order, none twice in any letter case
    for (int k = 1; k < wanted; ++k) {
        const QString &name = names.at(qsizetype(names.size()) * k / wanted);
        if (bounds.isEmpty() || bounds.last().compare(name, Qt::CaseInsensitive) < 0) bounds << name;
    }
    QList<PartedRead::Part> parts;
    for (int k = 0; k <= bounds.size(); ++k) {
        const NameRange range{k > 0 ? QVariant(bounds.at(k - 1)) : QVariant(),
                              k < bounds.size() ? QVariant(bounds.at(k)) : QVariant()};
        Sql::Binds b = binds;
        if (!range.from.isNull()) b.append({QStringLiteral(":nameFrom"), range.from});
        if (!range.to.isNull()) b.append({QStringLiteral(":nameTo"), range.to});
        parts.append({keptBatchesInStock(source, range), b});
    }
    return PartedRead::rows(parts);
}

Sql::Binds Form30::listBinds(StockReportKind kind, const QDate &asOn) const
{
    if (kind == StockReportKind::ExpiryWise)
        return {{QStringLiteral(":winFrom"), ReportFrame::dayStart(asOn)},
                {QStringLiteral(":winNext"), ReportFrame::dayAfter(asOn.addDays(expiryDays()))}};
    return ReportFrame::asOnBinds(asOn);
}

void Form30::runReport()
{
    const bool onlyTransacted = ChkTransacted->isChecked();
    showExpiryOptions(false);
    const auto kind = StockReportKinds::forCaption(caption());
    if (!kind) {
        MdlKorvane::ExportRequest.clear();
        MdlKorvane::TickerRequest.clear();
        Msg::info(QStringLiteral("This screen has no stock report called \"%1\".").arg(caption()), caption());
        return;
    }
    if (*kind == StockReportKind::ExpiryWise) showExpiryOptions(true);
    const QDate asOn = Dates::parseTyped(Text2->text());
    if (!asOn.isValid())
        throw AppError(13, QStringLiteral("Type mismatch: \"%1\" is not a date").arg(Text2->text()));

    if (MdlKorvane::ExportRequest == QLatin1String("Y") || MdlKorvane::TickerRequest == QLatin1String("Y")) {
        runForDashboard(*kind, asOn, onlyTransacted);
        return;
    }
    MdlKorvane::TickerRequest.clear();
    MdlKorvane::ExportRequest.clear();
    QSqlQuery list;
    ReportFrame::run({.fill = clearEmptyLevels,
                      .rows =
                          [&] {
                              ReportRows rows =
                                  readList(list, *kind, asOn, onlyTransacted, ChkExport->isChecked());
                              // Only the item lists print the opening stock.
                              if (perItem(*kind)) addOpeningStock(rows);
                              return rows;
                          },
                      .layout = layoutOf(*kind),
                      .noRows = [this] { Msg::info(NoItems, caption()); },
                      .open =
                          [&](Report &rep) {
                              showList(*kind, rep);
                              if (ChkExport->isChecked())
                                  exportWhenShown(std::move(list), ReportFrame::printedColumns(rep));
                          }});
}

// The first page is what the owner waits for: the spreadsheet of every row is written once the page is
// on the screen, from the rows the list read (kept in the query), whole and handed over as ever, each
// figure as the page prints it.
void Form30::exportWhenShown(QSqlQuery &&list, const ReportFrame::PrintedColumns &columns)
{
    auto rows = std::make_shared<QSqlQuery>(std::move(list));
    QTimer::singleShot(0, this, [rows, columns] {
        // Held here: the events let through below may take the screen, and the timer with it, away.
        const std::shared_ptr<QSqlQuery> list = rows;
        // The preview's first paint goes ahead of the rows.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Run from the event loop, after the OK's own trap has returned: it reports as the OK does.
        Trap::lastError(LastErrorTitle, [&list, &columns] {
            BusyCursor busy;
            list->first();
            ReportFrame::exportAsPrinted(*list, columns);
        });
    });
}

// The dashboard asks for the list unseen: for a spreadsheet (even of no rows) or only for the ticker
// text. No page and no message follows; the spreadsheet holds each figure as the list's page prints it.
void Form30::runForDashboard(StockReportKind kind, const QDate &asOn, bool onlyTransacted)
{
    BusyCursor busy;
    clearEmptyLevels();
    QSqlQuery list;
    readList(list, kind, asOn, onlyTransacted, MdlKorvane::ExportRequest == QLatin1String("Y"));
    if (MdlKorvane::ExportRequest == QLatin1String("Y")) {
        Report &rep = Report::instance(layoutOf(kind));
        bindColumns(kind, rep);
        list.first();
        ReportFrame::exportAsPrinted(list, rep);
        MdlKorvane::ExportRequest.clear();
        return;
    }
    MdlKorvane::TickerRequest.clear();
    MdlKorvane::ExportRequest.clear();
}

// Reads the list into `list` and its rows, and rebuilds the ticker text from them, as every run does.
// `list` goes back to its first row for a spreadsheet only: read once forward, a list of many rows is not
// kept a second time in the query beside its rows.
ReportRows Form30::readList(QSqlQuery &list, StockReportKind kind, const QDate &asOn, bool onlyTransacted,
                            bool forExport) const
{
    const Sql::Binds binds = listBinds(kind, asOn);
    const StockLines::Source source =
        kind == StockReportKind::ExpiryWise ? StockLines::sourceOfEveryDate() : StockLines::sourceAsOn(binds);
    // A list for the screen alone may be read in parts; a spreadsheet is written from the one statement.
    std::optional<ReportRows> parted;
    if (!forExport && kind == StockReportKind::BatchWise && onlyTransacted &&
        source != StockLines::Source::Lines)
        parted = batchesInParts(source, binds);
    ReportRows rows;
    if (parted) {
        rows = std::move(*parted);
    } else {
        const QString sql = listStatement(kind, onlyTransacted, source);
        list = forExport ? Sql::exec(sql, binds) : Sql::execForward(sql, binds);
        rows = ReportRows::fromQuery(list);
    }

    QString ticker;
    const int nameCol = rows.columnIndex(QStringLiteral("item_nm"));
    const int qtyCol = rows.columnIndex(QStringLiteral("aqty"));
    for (int r = 0; r < rows.size(); ++r)
        ticker += rows.value(r, nameCol).toString() + QStringLiteral(" Qty. - ") +
                  ReportFrame::plainNumber(rows.value(r, qtyCol)) + QStringLiteral(", ");
    MdlKorvane::TickerText = ticker;
    return rows;
}

// The page's header, columns and footer, which adds up the rows listed.
void Form30::showList(StockReportKind kind, Report &rep)
{
    QString title;
    switch (kind) {
    case StockReportKind::ItemStock:
        title = QStringLiteral("Item Stock");
        break;
    case StockReportKind::Minimum:
        title = QStringLiteral("Minimum Item Stock Level Statement");
        break;
    case StockReportKind::BatchWise:
        title = QStringLiteral("Item Stock (Batch wise) ");
        break;
    case StockReportKind::ExpiryWise:
        title = QStringLiteral("Item Stock (Expiry Date wise) ");
        break;
    }
    ReportFrame::fillStockHeader(rep, title, Text2->text(), true);
    ReportSection &h = rep.section(QStringLiteral("Section2"));
    ReportSection &f = rep.section(QStringLiteral("Section5"));
    h.control(QStringLiteral("Label11")).caption = QStringLiteral("Item Description");
    h.control(QStringLiteral("Label15")).caption = QStringLiteral("Balance (Unit)");
    bindColumns(kind, rep);
    // Each total adds up its column as the rows print it (the rows read once for all of them); on the item
    // lists each row and the totals add up: opening + bought - sold = balance.
    QList<std::pair<QString, QString>> totals{{QStringLiteral("LblSumQty"), QStringLiteral("TxtBalance")},
                                              {QStringLiteral("LblStockValue"), QStringLiteral("TxtValue")}};
    if (perItem(kind))
        totals += {{QStringLiteral("LblOpBal"), QStringLiteral("TxtOpBal")},
                   {QStringLiteral("Label1"), QStringLiteral("TxtPurch")},
                   {QStringLiteral("Label2"), QStringLiteral("TxtSale")}};
    QStringList fields;
    for (const auto &t : totals)
        fields << t.second;
    const QList<QVariant> sums = ReportFrame::shownTotals(rep, fields);
    for (int i = 0; i < totals.size(); ++i)
        f.control(totals[i].first).caption = ReportFrame::total(sums[i]);
    if (!perItem(kind)) {
        const bool batch = kind == StockReportKind::BatchWise;
        h.control(QStringLiteral("Label12")).caption =
            batch ? QStringLiteral("Batch No. ") : QStringLiteral("Expiry Date ");
    }
    rep.show();
}
