#pragma once
#include "billbook.h"
#include "billkey.h"
#include "billscreenconfig.h"
#include "billscreenkeys.h"
#include "moresaveframe.h"

#include "core/billrights.h"
#include "platform/ui/formbase.h"

#include <QHash>
#include <functional>
#include <optional>

class BillChangeFrame;
class BillLinesGrid;
class BillSearchFrame;
class QLineEdit;
class QSqlRecord;

// What every bill screen has in common, whatever its book and its fields: the configuration it runs
// on and the book it writes, the bill in hand, the lines grid with the bill's total boxes, the pop-up
// frames (More / Save, search, bill change), the key map, and the steps a box runs when the operator
// leaves it or moves into it. A bill screen builds its own fields and places these parts among them,
// and writes its own handlers only where it truly differs (see "Adding a bill screen" in the
// architecture document).
class BillScreen : public FormBase
{
    Q_OBJECT
  public:
    // Shared controls, named as every bill screen names them. Each screen makes them (makeLinesGrid,
    // makeFrames) where they stand in its layout; a screen without one of the frames leaves it null.
    BillLinesGrid *VsFlex = nullptr;
    QLineEdit *TxtGBillAmount = nullptr, *TxtGDisc = nullptr, *TxtGTaxAmount = nullptr;
    MoreSaveFrame *FrameSave = nullptr;
    BillSearchFrame *FrameSearch = nullptr;
    BillChangeFrame *FrBillNo = nullptr;

    const BillScreenConfig &screenConfig() const { return config; }

    // Runs the routine of a bill key that leaves the line (a new bill, cancel, the search, a new line,
    // the bill change) from whatever box holds the focus: that box's leave step does not run while the
    // routine moves the focus away. A box's own check holds Enter and Tab, never these keys.
    void runFromAnyBox(const std::function<void()> &routine);
    // The same routine, ready for the key table.
    FormBase::Handler fromAnyBox(FormBase::Handler routine);

    // While one is held, focus moves run no steps (code switching fields on and off, or placing the
    // focus itself).
    class QuietFocus
    {
      public:
        explicit QuietFocus(BillScreen *s) : screen(s) { ++screen->quietFocus; }
        ~QuietFocus() { --screen->quietFocus; }
        QuietFocus(const QuietFocus &) = delete;
        QuietFocus &operator=(const QuietFocus &) = delete;

      private:
        BillScreen *screen;
    };

  protected:
    BillScreen(BillScreenConfig screenConfig, QWidget *parent);
    ~BillScreen() override;

    // -- The parts --
    // The lines grid of the configuration's design, named VsFlex.
    BillLinesGrid *makeLinesGrid();
    // The pop-up frames of the configuration's `frames` among `which` (More / Save, the bill search and
    // the bill change, the last two on this screen's book), each hidden until its key or button opens
    // it; a frame the configuration leaves out stays null. Their answers reach the screen's handlers
    // below.
    void makeFrames(int which = BillScreenConfig::SearchFrame | BillScreenConfig::BillChangeFrame |
                                BillScreenConfig::MoreSaveFrame);
    // What the screen does when a frame answers.
    // A bill picked in the search (double click or Enter on it).
    virtual void billPicked(const BillKey &) {}
    // The search's X or Escape: the list closes.
    virtual void searchCloseAsked();
    // The More / Save frame answered (Y: another line; N or Escape: the bill is finished).
    virtual void moreAnswered(MoreSaveFrame::Answer) {}
    // The bill change frame's question was answered and nothing was refused: the screen empties itself.
    virtual void billChanged() {}

    // Tab walks the configuration's field chain (a name the screen has no field of is passed over);
    // gives the chain's fields in order.
    QList<QWidget *> chainFields();

    // The configuration's keys, each running the screen's routine for its action.
    void installKeys(const BillScreenKeys::Routines &routines);
    // The bill's total boxes from its sums, each to the paisa; the bill total only when the sums know it.
    void showTotals(const BillBook::Totals &sums);
    // The total boxes emptied (a bill without lines shows no totals).
    void clearTotals();
    // The lines grid filled with these lines (the grid keeps its rows that did not change).
    void fillLines(const QList<QSqlRecord> &lines);
    // "Are you sure want to Delete" (or the screen's own question), answered Yes.
    static bool askDelete(const QString &question = QStringLiteral("Are you sure want to Delete"));

    // -- The bill in hand --
    // The bill whose lines are on the screen and open for more (saved with "Y" or loaded from the
    // search), and the lines saved since a new bill was begun in this opening of the screen, until that
    // bill is finished: those lines are the operator's own to change or delete, every other stored line
    // is a stored bill's, which only the administrator changes.
    void startBill();
    void dropBill();
    bool mayChangeLine(qint64 autoNo) const { return inHand.mayChange({autoNo}); }
    // Whether the operator may save a line into `bill`, over the picked line `replacing` (0: a new
    // line). A bill without stored lines is new and anyone's; a bill with a stored line that is not in
    // hand (loaded from the search, finished, or typed under a stored bill's number) is a stored bill:
    // a line saved into it changes its lines and its totals, which is the administrator's. Shows the
    // refusal, titled `title`, when not. Every save, and every key that opens a bill for more lines,
    // asks here.
    bool allowedInto(const BillKey &bill, qint64 replacing, const QString &title) const;

    // -- Focus steps --
    // What a box does when the operator leaves it (or it is left by Enter through leave()), and what it
    // does when the operator moves into it. Moving to another window or a pop-up list is neither, nor
    // is a focus move made while a QuietFocus is held, nor anything while the screen unloads.
    void onLeave(QWidget *w, std::function<void()> step);
    void onArrive(QWidget *w, std::function<void()> step);
    // Runs w's leave step now, as leaving it does; a step that moves the focus out of its own box does
    // not run itself again.
    void leave(QWidget *w);
    // Runs fn as w's leave step: a focus move out of w while it runs is not another leave of w.
    void asLeaving(QWidget *w, const std::function<void()> &fn);
    bool hasLeaveStep(QWidget *w) const { return leaveSteps.contains(w); }
    bool focusIsQuiet() const { return quietFocus > 0; }

    bool eventFilter(QObject *o, QEvent *e) override;
    // The boxes of this screen whose text shows selected as the focus comes in: the configuration's
    // figure boxes, or every box but the masked ones (`BillScreenConfig::everyBoxSelectsOnEntry`).
    bool selectsOnEntry(const QWidget *w) const override;

    const BillScreenConfig config;
    BillBook book;
    std::optional<BillKey> billOpen;
    BillRights::LinesInHand inHand;

  private:
    QHash<QObject *, std::function<void()>> leaveSteps, arriveSteps;
    QWidget *leaving = nullptr;
    int quietFocus = 0;
};
