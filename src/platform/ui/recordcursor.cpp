/*
 * Keeps the rows of one table in memory and edits them one at a time through bound widgets. open()
 * fills the rows, show() puts the current one into the boxes, and update() gathers values set by
 * code and boxes whose text differs from what they were given, writes them by rowid and reads the
 * row back. Moves go through setPos(), which writes a pending change before the position changes.
 * Deleted rows stay in the vector with a flag, so walks and counts must skip them. The filling
 * flag separates the cursor's own changes to boxes from the user's.
 */
#include "recordcursor.h"
#include "datacombo.h"
#include "datalist.h"
#include "flexgrid.h"
#include "formbase.h"
#include "maskedbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTextEdit>
#include <stdexcept>

namespace
{

const QString rowidColumn = QStringLiteral("korvane_rowid");

// Names can't be bound like values, so they go into the SQL as quoted identifiers. A double quote
// inside the name is dropped, since it would end the identifier early.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).remove(QLatin1Char('"')) + QLatin1Char('"');
}

// Null becomes an empty text. Fifteen digits hide binary noise: 0.30000000000000004 shows as 0.3.
QString defaultText(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Decides whether a check box is ticked: Y, YES or TRUE in any case, or a number other than zero,
// so "-1" ticks it. Anything else, empty text included, does not.
bool truthy(const QString &t)
{
    const QString u = t.trimmed().toUpper();
    if (u == QLatin1String("Y") || u == QLatin1String("YES") || u == QLatin1String("TRUE")) return true;
    bool ok = false;
    const double d = u.toDouble(&ok);
    return ok && d != 0;
}

} // namespace

RecordCursor::RecordCursor(const QSqlDatabase &db, const QString &table, QObject *parent)
    : QObject(parent), db(db), tableName(table)
{
}

RecordCursor::~RecordCursor() = default;

[[noreturn]] void RecordCursor::noCurrent()
{
    throw std::runtime_error("There is no current record: the start or the end of the records has been "
                             "reached, or the record has been deleted.");
}

// Runs one prepared statement and turns a failure of either prepare or execution into an
// exception, so callers need no checks of their own. With out given, the executed query is moved
// there for reading; it is forward-only, so its rows can be walked just once.
void RecordCursor::exec(const QString &sql, const Binds &binds, QSqlQuery *out) const
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const auto &[name, value] : binds)
            q.bindValue(name, value);
        ok = q.exec();
    }
    if (!ok) {
        QString text = q.lastError().databaseText();
        if (text.isEmpty()) text = q.lastError().text();
        throw std::runtime_error(text.toStdString());
    }
    if (out) *out = std::move(q);
}

// ---- reading

void RecordCursor::open(const QString &tail, const Binds &binds)
{
    QSqlQuery q(db);
    exec(QStringLiteral("SELECT rowid AS %1, * FROM %2 %3").arg(rowidColumn, quoted(tableName), tail), binds,
         &q);
    // Rows are collected in a local vector and the members replaced only after the reading, so a
    // refused statement throws with the old rows, position and pending change still in place.
    std::vector<Row> read;
    QSqlRecord fields = q.record();
    // Field 0 is the rowid, kept apart in Row; taking it out leaves the table's own columns and
    // explains the c + 1 below.
    fields.remove(0);
    while (q.next()) {
        Row r;
        r.rowid = q.value(0).toLongLong();
        r.rec = fields;
        for (int c = 0; c < fields.count(); ++c)
            r.rec.setValue(c, q.value(c + 1));
        read.push_back(std::move(r));
    }
    sourceTail = tail;
    sourceBinds = binds;
    shape = fields;
    // The emptied record serves as the template for addNew() and as the list of known column
    // names.
    shape.clearValues();
    rows = std::move(read);
    // Must come before show(), which lays pending values over the stored ones and would put the
    // old change on the first record.
    pending.clear();
    pos = rows.empty() ? -1 : 0;
    beforeAdd = -1;
    setMode(EditMode::None);
    refillGrid();
    show();
}

void RecordCursor::requery()
{
    open(sourceTail, sourceBinds);
}

// ---- position

int RecordCursor::liveCount() const
{
    // A new record not yet written counts too, since only deleted rows are left out.
    int n = 0;
    for (const Row &r : rows)
        if (!r.deleted) ++n;
    return n;
}

int RecordCursor::recordCount() const
{
    return liveCount();
}

// The pointer leads into the rows vector, so it goes stale once addNew(), cancelUpdate() or open()
// adds, erases or replaces rows; fetch it again after those.
RecordCursor::Row *RecordCursor::current()
{
    if (pos < 0 || pos >= int(rows.size()) || rows[pos].deleted) return nullptr;
    return &rows[pos];
}

const RecordCursor::Row *RecordCursor::current() const
{
    if (pos < 0 || pos >= int(rows.size()) || rows[pos].deleted) return nullptr;
    return &rows[pos];
}

bool RecordCursor::hasCurrent() const
{
    return current() != nullptr;
}

int RecordCursor::absolutePosition() const
{
    // Tested first because an empty cursor also has pos -1 and would otherwise report PosBOF.
    if (liveCount() == 0) return PosUnknown;
    if (pos < 0) return PosBOF;
    if (pos >= int(rows.size())) return PosEOF;
    if (rows[pos].deleted) return PosUnknown;
    // Numbers the rows without the deleted ones: with the second of three deleted, the third is at
    // position 2.
    int n = 1;
    for (int i = 0; i < pos; ++i)
        if (!rows[i].deleted) ++n;
    return n;
}

void RecordCursor::setAbsolutePosition(int position)
{
    // The inverse of absolutePosition(). A number below 1 or above the live count throws and
    // leaves the position alone.
    int n = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[i].deleted) continue;
        if (++n == position) {
            setPos(i);
            return;
        }
    }
    noCurrent();
}

void RecordCursor::setPos(int p)
{
    // The write comes before the move, so if update() throws, the cursor stays on the record with
    // its change still pending. update() neither adds nor removes rows, which keeps the index p
    // valid.
    if (mode != EditMode::None && hasCurrent()) update();
    pos = p;
    show();
}

void RecordCursor::moveFirst()
{
    for (int i = 0; i < int(rows.size()); ++i)
        if (!rows[i].deleted) return setPos(i);
    noCurrent();
}

void RecordCursor::moveLast()
{
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        if (!rows[i].deleted) return setPos(i);
    noCurrent();
}

void RecordCursor::moveNext()
{
    // Moving off the last record is allowed and lands on rows.size(), the EOF position; only a
    // further call throws. From BOF, pos + 1 is 0 and the search starts at the first row.
    if (eof()) noCurrent();
    int i = pos + 1;
    while (i < int(rows.size()) && rows[i].deleted)
        ++i;
    setPos(i);
}

void RecordCursor::movePrevious()
{
    if (bof()) noCurrent();
    int i = pos - 1;
    while (i >= 0 && rows[i].deleted)
        --i;
    setPos(i);
}

void RecordCursor::previous()
{
    const QString atStart = QStringLiteral("Start of File.");
    if (ends.rule == EndRule::StayBeyond) {
        if (bof())
            Msg::show(atStart, Msg::Buttons::Ok, ends.icon, ends.title);
        else
            movePrevious();
        return;
    }
    // Under the other two rules the first press on the first record moves before it silently; the
    // second returns to the first record and reports. A record just deleted also counts as no
    // current one and takes this path.
    if (!hasCurrent()) {
        if (liveCount() > 0) moveFirst();
        Msg::show(atStart, Msg::Buttons::Ok, ends.icon, ends.title);
        return;
    }
    movePrevious();
}

void RecordCursor::next()
{
    const QString atEnd = QStringLiteral("End of File.");
    if (ends.rule == EndRule::StayBeyond) {
        if (eof())
            Msg::show(atEnd, Msg::Buttons::Ok, ends.icon, ends.title);
        else
            moveNext();
        return;
    }
    if (!hasCurrent()) {
        if (liveCount() > 0) {
            // The two rules differ only here: from EOF, ComeBack stays at the end of the list
            // while NextWrapsToFirst starts over.
            if (ends.rule == EndRule::NextWrapsToFirst)
                moveFirst();
            else
                moveLast();
        }
        Msg::show(atEnd, Msg::Buttons::Ok, ends.icon, ends.title);
        return;
    }
    moveNext();
}

// ---- values

QVariant RecordCursor::value(const QString &column) const
{
    const Row *r = current();
    if (!r) return {};
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) return it.value();
    for (const Binding &b : bindings) {
        if (b.box && b.column.compare(column, Qt::CaseInsensitive) == 0) {
            const QString t = boxText(b);
            // Only an edited box is converted; for an untouched one the stored value is returned,
            // not its displayed form.
            if (t != b.shownText) return boxValue(b, t);
        }
    }
    return r->rec.value(column);
}

void RecordCursor::setValue(const QString &column, const QVariant &v)
{
    if (!hasCurrent()) noCurrent();
    if (shape.indexOf(column) < 0)
        throw std::runtime_error(QStringLiteral("Field not found: %1").arg(column).toStdString());
    // The key takes the table's own spelling, because the record finds names regardless of case
    // but the map does not; "City" and "CITY" thus share one entry.
    pending.insert(shape.fieldName(shape.indexOf(column)), v);
    for (Binding &b : bindings) {
        if (!b.box || b.column.compare(column, Qt::CaseInsensitive) != 0) continue;
        filling = true;
        // setBoxText() also renews shownText, so the box doesn't count as edited by the user; the
        // value travels in pending alone.
        setBoxText(b, b.convert.toText ? b.convert.toText(v) : defaultText(v));
        filling = false;
    }
    // Without an edit mode update() would return at once and the value would never be written. Add
    // is left as it is, so the record is still inserted.
    if (mode == EditMode::None) setMode(EditMode::InProgress);
}

// ---- editing

RecordCursor::EditMode RecordCursor::editMode() const
{
    return mode;
}

void RecordCursor::setMode(EditMode m)
{
    // Listeners hear of real changes only, so callers may set the mode without testing it first.
    if (mode == m) return;
    mode = m;
    emit editModeChanged(m);
}

void RecordCursor::addNew()
{
    if (mode != EditMode::None) update();
    // Set after update(), which resets it to -1; cancelUpdate() returns to this position.
    beforeAdd = pos;
    Row r;
    r.rec = shape;
    r.isNew = true;
    rows.push_back(std::move(r));
    pos = int(rows.size()) - 1;
    pending.clear();
    setMode(EditMode::Add);
    show();
}

void RecordCursor::edit()
{
    if (!hasCurrent()) noCurrent();
    if (mode == EditMode::None) setMode(EditMode::InProgress);
}

void RecordCursor::update()
{
    // Every change of a bound box or of setValue() has left the edit mode; without one nothing is pending.
    if (mode == EditMode::None) return;
    Row *r = current();
    QVariantMap values = pending;
    for (const Binding &b : bindings) {
        if (!b.box) continue;
        const QString t = boxText(b);
        // Boxes are gathered after the values set by code, so an edited box replaces a pending
        // value of the same column.
        if (t != b.shownText) values.insert(shape.fieldName(shape.indexOf(b.column)), boxValue(b, t));
    }
    if (!r) noCurrent();
    // An existing record without changes just leaves the edit mode. A new one goes on even when
    // empty and is inserted with the table's defaults.
    if (!r->isNew && values.isEmpty()) {
        setMode(EditMode::None);
        return;
    }
    // Runs before the SQL is built, so columns it adds are written too, and a throw leaves the
    // table and the pending change untouched.
    if (beforeWrite) beforeWrite(values, r->isNew);

    Binds binds;
    QStringList cols, marks;
    int i = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++i) {
        // Numbered marks are used because a column name may hold characters a placeholder can't.
        // cols and marks run in parallel: changes to city and name give "city"=:v0,"name"=:v1.
        const QString mark = QStringLiteral(":v%1").arg(i);
        cols << quoted(it.key());
        marks << mark;
        binds.append({mark, it.value()});
    }
    qint64 rowid = r->rowid;
    if (r->isNew) {
        QSqlQuery q(db);
        if (cols.isEmpty())
            exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(tableName)), {}, &q);
        else
            exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(quoted(tableName), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 binds, &q);
        rowid = q.lastInsertId().toLongLong();
    } else {
        QStringList sets;
        for (int c = 0; c < cols.size(); ++c)
            sets << cols[c] + QLatin1Char('=') + marks[c];
        binds.append({QStringLiteral(":korvane_rowid"), rowid});
        exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = :korvane_rowid")
                 .arg(quoted(tableName), sets.join(QLatin1Char(','))),
             binds);
    }
    // Read the row back, so the record holds what the table stored (defaults, numbers as numbers).
    QSqlQuery back(db);
    exec(QStringLiteral("SELECT * FROM %1 WHERE rowid = :r").arg(quoted(tableName)),
         {{QStringLiteral(":r"), rowid}}, &back);
    Row &row = rows[pos];
    row.rowid = rowid;
    row.isNew = false;
    if (back.next())
        for (int c = 0; c < row.rec.count(); ++c)
            row.rec.setValue(c, back.value(row.rec.fieldName(c)));
    // Reached only when the write and the read-back have both succeeded; a refusal before this
    // leaves the pending values and the edit mode as they were.
    pending.clear();
    beforeAdd = -1;
    setMode(EditMode::None);
    refillGrid();
    show();
    // Sent last, so listeners find the record, boxes and grid already up to date.
    emit written();
}

void RecordCursor::cancelUpdate()
{
    if (mode == EditMode::Add && pos >= 0 && pos < int(rows.size()) && rows[pos].isNew) {
        // A new record is always the last row, because adding or moving writes it first. Erasing
        // it shifts no other index, so beforeAdd still fits, even when it stood at EOF.
        rows.erase(rows.begin() + pos);
        pos = beforeAdd;
    }
    beforeAdd = -1;
    pending.clear();
    setMode(EditMode::None);
    // For an existing record this is what undoes the typing: the boxes are filled again from the
    // stored values.
    show();
}

void RecordCursor::remove()
{
    Row *r = current();
    if (!r) noCurrent();
    // A new record has no row in the table yet, so dropping it from memory is enough.
    if (r->isNew) {
        cancelUpdate();
        return;
    }
    exec(QStringLiteral("DELETE FROM %1 WHERE rowid = :r").arg(quoted(tableName)),
         {{QStringLiteral(":r"), r->rowid}});
    // Flagged, not erased, so pos keeps its place between the neighbours and moveNext() or
    // movePrevious() finds the right one.
    r->deleted = true;
    pending.clear();
    setMode(EditMode::None);
    refillGrid();
    show();
    emit removed();
}

// ---- bound boxes

void RecordCursor::bind(QWidget *box, const QString &column, const Converter &convert)
{
    // Before the first open() the columns aren't known yet, so the name is checked only when a
    // shape exists.
    if (!shape.isEmpty() && shape.indexOf(column) < 0)
        throw std::runtime_error(QStringLiteral("Field not found: %1").arg(column).toStdString());
    bindings.push_back({box, column, convert, QString()});
    auto changed = [this] { boxChanged(); };
    if (auto *m = qobject_cast<QLineEdit *>(box))
        connect(m, &QLineEdit::textChanged, this, changed);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(box))
        connect(p, &QPlainTextEdit::textChanged, this, changed);
    else if (auto *t = qobject_cast<QTextEdit *>(box))
        connect(t, &QTextEdit::textChanged, this, changed);
    else if (auto *dc = qobject_cast<DataCombo *>(box))
        connect(dc, &DataCombo::changed, this, changed);
    else if (auto *cb = qobject_cast<QComboBox *>(box))
        connect(cb, &QComboBox::currentTextChanged, this, changed);
    else if (auto *dl = qobject_cast<DataList *>(box))
        connect(dl, &DataList::rowSelected, this, changed);
    else if (auto *ck = qobject_cast<QCheckBox *>(box))
        connect(ck, &QCheckBox::toggled, this, changed);
    else
        throw std::invalid_argument("RecordCursor::bind: a box of this kind cannot be bound");
    // Shows the current record's value at once, or empties the box without one; filling keeps this
    // from starting an edit.
    filling = true;
    Binding &b = bindings.back();
    const Row *r = current();
    const QVariant v = r ? r->rec.value(column) : QVariant();
    setBoxText(b, r ? (convert.toText ? convert.toText(v) : defaultText(v)) : QString());
    filling = false;
}

QString RecordCursor::boxText(const Binding &b) const
{
    QWidget *w = b.box;
    // Tested before QLineEdit, which a MaskedBox also is, so a mask with nothing typed reads as
    // empty.
    if (auto *m = qobject_cast<MaskedBox *>(w)) return m->isBlank() ? QString() : m->text();
    if (auto *l = qobject_cast<QLineEdit *>(w)) return l->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w)) return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(w)) return t->toPlainText();
    if (auto *dc = qobject_cast<DataCombo *>(w)) return dc->boundText();
    if (auto *cb = qobject_cast<QComboBox *>(w)) return cb->currentText();
    if (auto *dl = qobject_cast<DataList *>(w)) return dl->boundText();
    if (auto *ck = qobject_cast<QCheckBox *>(w))
        return ck->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    return {};
}

void RecordCursor::setBoxText(Binding &b, const QString &text)
{
    QWidget *w = b.box;
    if (auto *m = qobject_cast<MaskedBox *>(w)) {
        try {
            m->setText(text);
        } catch (const std::exception &) {
            // A stored value the mask cannot show leaves the box blank.
            m->setText(QString());
        }
    } else if (auto *l = qobject_cast<QLineEdit *>(w)) {
        l->setText(text);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(text);
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(text);
    } else if (auto *dc = qobject_cast<DataCombo *>(w)) {
        dc->setBoundText(text);
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        // A fixed list can only select: the match ignores case, and a text that isn't in the list
        // leaves nothing selected.
        if (cb->isEditable())
            cb->setEditText(text);
        else
            cb->setCurrentIndex(text.isEmpty() ? -1 : cb->findText(text, Qt::MatchFixedString));
    } else if (auto *dl = qobject_cast<DataList *>(w)) {
        dl->setBoundText(text);
    } else if (auto *ck = qobject_cast<QCheckBox *>(w)) {
        ck->setChecked(truthy(text));
    }
    // Read back from the box and not copied from text, because the box may change it: a stored 1
    // ticks a check box that reads "Y", and comparing with "1" would report an edit nobody made.
    b.shownText = boxText(b);
}

QString RecordCursor::affinity(const QString &column) const
{
    const QString key = column.toLower();
    // One query stores the kinds of all the table's columns, so later lookups of them need no
    // database access.
    if (!affinities.contains(key)) {
        QSqlQuery q(db);
        exec(QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"),
             {{QStringLiteral(":t"), tableName}}, &q);
        while (q.next()) {
            const QString type = q.value(1).toString().toUpper();
            QString a = QStringLiteral("NUMERIC");
            // The order decides: INT is looked for first, then the text types, and DATE or TIME
            // last. VARCHAR(20) gives TEXT, DATETIME gives DATE, and DECIMAL(10,2) matches none
            // and stays NUMERIC.
            if (type.contains(QLatin1String("INT")))
                a = QStringLiteral("INTEGER");
            else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
                     type.contains(QLatin1String("TEXT")))
                a = QStringLiteral("TEXT");
            else if (type.isEmpty() || type.contains(QLatin1String("BLOB")))
                a = QStringLiteral("BLOB");
            else if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
                a = QStringLiteral("DATE");
            affinities.insert(q.value(0).toString().toLower(), a);
        }
    }
    return affinities.value(key, QStringLiteral("TEXT"));
}

// Turns a box's text into the value to store, a converter of the binding taking precedence.
// Emptied text columns keep an empty string, while emptied date and number columns become null. In
// a number column " 12.50 " is stored as 12.5 and "12a" throws.
QVariant RecordCursor::boxValue(const Binding &b, const QString &text) const
{
    if (b.convert.fromText) return b.convert.fromText(text);
    const QString a = affinity(b.column);
    if (a == QLatin1String("TEXT") || a == QLatin1String("BLOB")) return text;
    if (text.trimmed().isEmpty()) return QVariant();
    if (a == QLatin1String("DATE")) return text;
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // A number column refuses a text that is no number, as the database the shop used to have did.
    if (!ok)
        throw std::runtime_error(QStringLiteral("The value \"%1\" is not a number for the field %2.")
                                     .arg(text, b.column)
                                     .toStdString());
    return d;
}

void RecordCursor::boxChanged()
{
    // Changes made by the cursor itself, and typing while no record is current, don't start an
    // edit.
    if (filling || !hasCurrent()) return;
    if (mode == EditMode::None) setMode(EditMode::InProgress);
}

void RecordCursor::show()
{
    const Row *r = current();
    filling = true;
    for (Binding &b : bindings) {
        if (!b.box) continue;
        QVariant v;
        if (r) {
            v = r->rec.value(b.column);
            // A pending value goes over the stored one, so refilling the boxes doesn't hide a
            // change not yet written.
            for (auto it = pending.cbegin(); it != pending.cend(); ++it)
                if (it.key().compare(b.column, Qt::CaseInsensitive) == 0) v = it.value();
        }
        setBoxText(b, r ? (b.convert.toText ? b.convert.toText(v) : defaultText(v)) : QString());
    }
    filling = false;
    if (grid) {
        // Counts just the rows refillGrid() lists, from 1: with the second of three deleted, the
        // third is grid row 2. A new record isn't listed, so it gives -1.
        int gridRow = -1, n = 0;
        for (int i = 0; i < int(rows.size()) && i <= pos; ++i)
            if (!rows[i].deleted && !rows[i].isNew) {
                ++n;
                if (i == pos) gridRow = n;
            }
        grid->setHighlightRow(r ? gridRow : -1);
    }
    // Also sent after a write, a cancel or a delete, where the position may be the same but the
    // boxes were refilled.
    emit moved();
}

// ---- the grid of all records

void RecordCursor::bindGrid(FlexGrid *g, const QList<std::pair<QString, QString>> &columns)
{
    grid = g;
    gridColumns = columns;
    QStringList headings;
    for (const auto &c : columns)
        headings << c.first;
    g->setCols(int(columns.size()));
    g->setHeadings(headings);
    connect(g, &FlexGrid::rowPicked, this, [this, g](int gridRow) {
        // Picking a row can write a pending change through setPos() and so throw; the guard keeps
        // that inside the click.
        FormBase::guarded(g->objectName() + QStringLiteral("_Click"), [&] {
            int n = 0;
            for (int i = 0; i < int(rows.size()); ++i) {
                // Must skip the same rows as refillGrid(), or the picked row number would lead to
                // another record.
                if (rows[i].deleted || rows[i].isNew) continue;
                if (++n == gridRow) {
                    // Picking the record already shown does nothing, so its pending change is not
                    // written.
                    if (i != pos) setPos(i);
                    return;
                }
            }
        });
    });
    refillGrid();
}

void RecordCursor::refillGrid()
{
    if (!grid) return;
    // Painting is held back until the list is complete instead of following each added row.
    grid->setUpdatesEnabled(false);
    grid->clearRows();
    for (const Row &r : rows) {
        if (r.deleted || r.isNew) continue;
        QStringList cells;
        for (const auto &c : gridColumns)
            cells << defaultText(r.rec.value(c.second));
        grid->addItem(cells);
    }
    grid->setUpdatesEnabled(true);
}
