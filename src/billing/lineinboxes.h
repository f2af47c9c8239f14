#pragma once
#include "billing/batchprice.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

// The line a bill screen's boxes hold while the operator keys it, the one owner of what every bill
// screen (the counters, the wholesale screens, the purchases return) knows of it:
// - which stored line the boxes show (clicked in the grid, or the first line of a bill taken up), the
//   one the next save changes, how it was taken up, and whether the save replaces it. A line only shown
//   there is replaced by the same medicine and batch; another medicine or another batch asks first, No
//   adding the new line and keeping the stored one (the next strip of another batch). A line taken up
//   with the Edit key is the one the operator changes: another batch replaces it, and another medicine
//   asks with Yes, replacing it, as the answer of Enter;
// - the medicine and the batch the boxes' figures were read from, so leaving the item list on that
//   medicine or taking that batch again reads nothing, and a new medicine empties the batch;
// - which batches a line may take: in stock for a sale; for a return, any batch the shop bought (by a
//   purchase bill or challan) as well, though it is sold out now, since the goods go back into the batch
//   they came in as;
// - what a batch typed by hand brings: a batch the shop holds brings its purchase line's MRP, price and
//   expiry, one it does not hold leaves the medicine's figures standing;
// - which figures the operator typed: a figure the medicine or its batch put in a box is no change,
//   so only a figure the operator typed over it may ask about the master.
class LineInBoxes
{
  public:
    // The batches a line may take: a sale's are in stock, a return's were bought.
    enum class Takes { InStock, Bought };
    // A figure the boxes were given by the medicine or its batch, which the operator may type over.
    enum class Figure { Rate, Mrp, Tax, SaleRate };

    // A new line: no stored line in the boxes, no medicine or batch read.
    void clear();
    // A stored line of `item` and `batch` now shows in the boxes: the next save changes it, and its
    // figures are that medicine's and batch's.
    void showStored(qint64 id, const QString &item, const QString &batch);
    // The stored line is no longer the one the boxes hold (deleted, or Edit More's next line); the
    // figures stay the medicine's and batch's they were read from. Nothing is being edited any more.
    void forgetStored();
    // The Edit key: the stored line in the boxes, or the one shown there next before the line is saved,
    // cleared or forgotten, is taken up for change, and the save puts the line in the boxes in its place.
    void edit();
    // Whether the Edit key took the line up for change.
    bool edited() const { return editing; }
    // The stored line the next save changes, 0 for none.
    qint64 stored() const { return storedId; }
    const QString &storedItem() const { return storedItemName; }
    const QString &storedBatch() const { return storedBatchNo; }

    // Whether the boxes hold the figures of `item` already (letter case aside).
    bool holdsItem(const QString &item) const;
    // A medicine read into the boxes: the batch and the figures of the one before go.
    void takeItem(const QString &item);
    const QString &item() const { return itemName; }
    // Whether the boxes hold the figures of `batch` already (letter case and blanks around it aside).
    bool holdsBatch(const QString &batch) const;
    // A batch whose figures were read into the boxes.
    void takeBatch(const QString &batch);
    const QString &batch() const { return batchNo; }

    // The value the medicine or its batch put in a figure's box.
    void given(Figure f, double value);
    // Whether the box's value `now` is one the operator typed: it differs, to the paisa, from what was
    // given (a figure never given counts as typed when it is not 0).
    bool typed(Figure f, double now) const;

    // The batch of the stored line where the save is for that line's medicine: it stands although no
    // longer offered (the line itself may have sold the batch's last strip). Empty otherwise.
    QString ownBatch(const QString &item) const;
    // Whether the save of (item, batch) replaces the stored line. A line taken up with the Edit key: the
    // same medicine in any batch does, another medicine asks (Enter: Yes). A line only shown: the same
    // medicine and batch do, another medicine or batch asks (Enter: No). True where no stored line is in
    // the boxes (nothing to replace: the caller's own test), false: store the line as a new one.
    bool replacedBy(const QString &item, const QString &batch, const QString &title) const;

    // The batch numbers a line of the medicine may carry, for BatchCheck.
    static QStringList batches(Takes takes, const QString &item);
    // The batches bought by a purchase bill or challan that `shown` does not hold: the sold-out ones a
    // return's list adds to the batches in stock.
    static QStringList boughtBesides(const QString &item, const QStringList &shown);
    // What a batch typed by hand brings: the shop's purchase line of it (its MRP, price and expiry), or
    // none, when the shop does not hold it and the medicine's figures stand.
    static std::optional<BatchPrice> typedBatch(const QString &item, const QString &batch);

    // The refusal of an MRP above the MRP of the line's batch, naming the batch's: "MRP can't be more
    // than the MRP of the batch (40.00)."; empty where it is within it, to the paisa, or the batch is none
    // the shop bought with an MRP.
    static QString mrpRefusal(const QString &item, const QString &batch, double mrp);

  private:
    qint64 storedId = 0;
    bool editing = false;
    QString storedItemName, storedBatchNo;
    QString itemName, batchNo;
    std::map<Figure, double> givenFigures;
};
