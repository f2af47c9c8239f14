#pragma once
#include "msgbox.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <utility>
#include <vector>

class FlexGrid;
class QWidget;

// The record-by-record way of keeping a master (suppliers, buyers, the earlier item master, payments,
// store issues): the rows of one table held in memory, one of them current, with two positions beyond
// the ends, before the first record (BOF) and after the last (EOF). The screen's boxes are bound to
// columns: a box shows its column of the current record, and what is typed into it (or set into it by
// the screen) is a pending change of that record until it is written.
//
// As on the old screens, moving off a record, adding a new one or closing writes the pending change
// first; re-reading (open/requery) drops it. Every statement binds its values; a statement the database
// refuses throws std::runtime_error with the database's words, which the handler's trap shows.
class RecordCursor : public QObject
{
    Q_OBJECT
  public:
    using Binds = QList<std::pair<QString, QVariant>>;
    enum class EditMode { None, InProgress, Add };
    // What absolutePosition() gives where there is no current record.
    static constexpr int PosUnknown = -1;
    static constexpr int PosBOF = -2;
    static constexpr int PosEOF = -3;

    // How Previous and Next behave at the ends (the messages "Start of File." and "End of File.").
    enum class EndRule {
        // Masters: from the first record Previous moves before it silently; the next press only reports.
        StayBeyond,
        // Payments: with no current record Next goes to the last record (Previous to the first) and reports.
        ComeBack,
        // Store issue: as ComeBack, except that Next with no current record goes to the first record.
        NextWrapsToFirst,
    };
    struct EndMessages {
        EndRule rule = EndRule::StayBeyond;
        QString title;
        Msg::Icon icon = Msg::Icon::None;
    };

    // Turns a column value into the text of a box and back (dates: stored ISO, shown dd/mm/yyyy).
    struct Converter {
        std::function<QString(const QVariant &)> toText;
        std::function<QVariant(const QString &)> fromText;
    };

    RecordCursor(const QSqlDatabase &db, const QString &table, QObject *parent = nullptr);
    ~RecordCursor() override;

    QString table() const { return tableName; }
    void setEndMessages(const EndMessages &m) { ends = m; }

    // Reads "SELECT * FROM <table> <tail>" afresh ("ORDER BY emp_id", "WHERE item_nm = :name"), drops any
    // pending change and stands on the first record (BOF and EOF both when there is none).
    void open(const QString &tail = QString(), const Binds &binds = {});
    // Reads the same source again.
    void requery();

    // Binds a box to a column: QLineEdit (MaskedBox included), QPlainTextEdit, QTextEdit, QComboBox,
    // DataCombo and DataList (their bound value), QCheckBox ("Y"/"N" unless a converter says otherwise).
    void bind(QWidget *box, const QString &column, const Converter &convert = {});
    // A grid listing the records in the cursor's order with these (heading, column) pairs; a row picked
    // in it becomes the current record. It is refilled whenever the records change.
    void bindGrid(FlexGrid *grid, const QList<std::pair<QString, QString>> &columns);

    int recordCount() const;
    bool bof() const { return pos < 0 || liveCount() == 0; }
    bool eof() const { return pos >= int(rows.size()) || liveCount() == 0; }
    // On a record: neither beyond an end nor on a record deleted since the last move.
    bool hasCurrent() const;
    // 1 for the first record; PosBOF / PosEOF beyond the ends, PosUnknown when there are no records.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // The Previous and Next buttons, with the messages of setEndMessages().
    void previous();
    void next();

    // The current record's value of a column, pending changes included; invalid without a record.
    QVariant value(const QString &column) const;
    // Sets a column of the current record from code (a pending change; bound boxes show it).
    void setValue(const QString &column, const QVariant &v);

    EditMode editMode() const;
    // Appends a new empty record and makes it current (a pending change of the record shown is written
    // first).
    void addNew();
    // Marks the shown record as being changed (the boxes count as changed once typed into anyway).
    void edit();
    // Writes the pending change: inserts the new record or updates the changed columns of the current one.
    // Nothing is written when nothing is pending. A number column refuses a text that is no number.
    void update();
    // Drops the pending change: a new record disappears (the record shown before comes back).
    void cancelUpdate();
    // Deletes the current record from the table. The position stays on it (no current record) until a move.
    void remove();

    // Called with the columns about to be written (and whether the record is new) before every write;
    // it may add or change values, or throw to refuse the write.
    void setBeforeWrite(std::function<void(QVariantMap &values, bool isNew)> fn)
    {
        beforeWrite = std::move(fn);
    }

  signals:
    // The current record or position changed (the boxes have been refilled).
    void moved();
    void editModeChanged(RecordCursor::EditMode mode);
    // A record was written (inserted or updated) or deleted.
    void written();
    void removed();

  private:
    struct Row {
        QSqlRecord rec;
        qint64 rowid = 0;
        bool isNew = false;
        bool deleted = false;
    };
    struct Binding {
        QPointer<QWidget> box;
        QString column;
        Converter convert;
        QString shownText; // what the box was given, to tell a change
    };

    int liveCount() const;
    Row *current();
    const Row *current() const;
    void setPos(int p);
    void show();
    QString boxText(const Binding &b) const;
    void setBoxText(Binding &b, const QString &text);
    QVariant boxValue(const Binding &b, const QString &text) const;
    void boxChanged();
    void refillGrid();
    void exec(const QString &sql, const Binds &binds, QSqlQuery *out = nullptr) const;
    QString affinity(const QString &column) const;
    void setMode(EditMode m);
    [[noreturn]] static void noCurrent();

    QSqlDatabase db;
    QString tableName;
    QString sourceTail;
    Binds sourceBinds;
    QSqlRecord shape;
    std::vector<Row> rows;
    int pos = -1;
    int beforeAdd = -1;
    EditMode mode = EditMode::None;
    QVariantMap pending; // set from code
    bool filling = false;
    std::vector<Binding> bindings;
    QPointer<FlexGrid> grid;
    QList<std::pair<QString, QString>> gridColumns;
    mutable QHash<QString, QString> affinities;
    EndMessages ends;
    std::function<void(QVariantMap &, bool)> beforeWrite;
};
