#pragma once
#include <QList>
#include <QSet>
#include <QString>

// Who may change a bill, voucher or payment that is already stored. Lines of the bill being entered now
// (started in this opening of the screen and not yet finished) may be deleted or corrected by anyone at
// the counter; deleting or changing a stored bill or one of its lines, changing a stored bill's number,
// date or party, and correcting or deleting a stored voucher or payment are for the administrator only:
// those are the actions that could hide a sale or a payment, and GST wants bill numbers unique and
// continuous. Every screen asks here, in the code that makes the change, so they all follow one rule.
namespace BillRights
{
bool mayChangeStoredBill();

// What the refusal names: a bill (sale, purchase, wholesale) or an entry (voucher, payment).
enum class Stored { Bill, Entry };
// The refusal's words.
QString refusalText(Stored what = Stored::Bill);
// Shows the refusal (critical, titled `title`): every key, button and save that is refused says this,
// so no refusal passes unseen.
void refuse(const QString &title, Stored what = Stored::Bill);
// True for the administrator; for anyone else shows the refusal (critical, titled `title`) and returns
// false, and the caller changes nothing.
bool allowed(const QString &title, Stored what = Stored::Bill);

// The lines a screen has saved for the bill being entered now, in this opening: anyone may still delete
// or correct them until the bill is finished, cleared or another bill is taken up.
class LinesInHand
{
  public:
    void startBill() { lines.clear(), started = true; }
    void dropBill() { lines.clear(), started = false; }
    void add(qint64 autoNo)
    {
        if (started && autoNo > 0) lines.insert(autoNo);
    }
    void remove(qint64 autoNo) { lines.remove(autoNo); }
    // Whether these lines may be changed: every one of them is in hand, or the operator is the
    // administrator. No line at all is a stored bill's matter.
    bool mayChange(const QList<qint64> &autoNos) const;
    // The same, showing the refusal when not.
    bool allowed(const QList<qint64> &autoNos, const QString &title) const;
    // Whether a line may be written into a bill whose stored lines, with the stored line the write
    // replaces, are these: a bill without any stored line is a new one and anyone's; a bill with a line
    // that is not in hand is a stored bill, whose lines, bill total and header a new line would change.
    bool mayWrite(const QList<qint64> &touched) const { return touched.isEmpty() || mayChange(touched); }
    // The same, showing the refusal when not.
    bool allowedToWrite(const QList<qint64> &touched, const QString &title) const;

  private:
    QSet<qint64> lines;
    bool started = false;
};
} // namespace BillRights
