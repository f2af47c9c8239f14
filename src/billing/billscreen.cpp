#include "billscreen.h"
#include "platform/ui/maskedbox.h"

#include "billchangeframe.h"
#include "billlinesgrid.h"
#include "billsearchframe.h"
#include "moresaveframe.h"

#include "billarithmetic.h"
#include "core/errors.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSqlRecord>

BillScreen::BillScreen(BillScreenConfig screenConfig, QWidget *parent)
    : FormBase(parent), config(std::move(screenConfig)), book(config.plan)
{
    setObjectName(config.objectName);
    setCaption(config.caption);
}

BillScreen::~BillScreen() = default;

BillLinesGrid *BillScreen::makeLinesGrid()
{
    VsFlex = new BillLinesGrid(config.grid, this);
    VsFlex->setObjectName(QStringLiteral("VsFlex"));
    return VsFlex;
}

void BillScreen::makeFrames(int which)
{
    const int frames = config.frames & which;
    if (frames & BillScreenConfig::MoreSaveFrame) {
        FrameSave = new MoreSaveFrame(this, this);
        connect(FrameSave, &MoreSaveFrame::answered, this, [this](MoreSaveFrame::Answer a) { moreAnswered(a); });
    }
    if (frames & BillScreenConfig::SearchFrame) {
        FrameSearch = new BillSearchFrame(book, config.search, this);
        connect(FrameSearch, &BillSearchFrame::billPicked, this, [this](const BillKey &b) { billPicked(b); });
        connect(FrameSearch, &BillSearchFrame::closeAsked, this, [this] { searchCloseAsked(); });
    }
    if (frames & BillScreenConfig::BillChangeFrame) {
        FrBillNo = new BillChangeFrame(book, config.change, this);
        connect(FrBillNo, &BillChangeFrame::finished, this, [this] { billChanged(); });
    }
}

void BillScreen::searchCloseAsked()
{
    FrameSearch->closeList();
}

QList<QWidget *> BillScreen::chainFields()
{
    QList<QWidget *> fields;
    for (const QString &name : config.fieldChain) {
        QWidget *field = findChild<QWidget *>(name);
        if (!field) continue;
        if (!fields.isEmpty()) setTabOrder(fields.last(), field);
        fields.append(field);
    }
    return fields;
}

void BillScreen::installKeys(const BillScreenKeys::Routines &routines)
{
    BillScreenKeys::install(this, config, routines);
}

void BillScreen::showTotals(const BillBook::Totals &sums)
{
    TxtGDisc->setText(BillArithmetic::boxText(sums.disc));
    TxtGTaxAmount->setText(BillArithmetic::boxText(sums.tax));
    if (sums.total) TxtGBillAmount->setText(BillArithmetic::boxText(*sums.total));
}

void BillScreen::clearTotals()
{
    for (QLineEdit *e : {TxtGDisc, TxtGTaxAmount, TxtGBillAmount})
        e->clear();
}

void BillScreen::fillLines(const QList<QSqlRecord> &lines)
{
    VsFlex->fill(lines);
}

bool BillScreen::askDelete(const QString &question)
{
    return Msg::askYesNo(question, LastErrorTitle, Msg::Icon::None);
}

void BillScreen::startBill()
{
    billOpen.reset();
    inHand.startBill();
}

void BillScreen::dropBill()
{
    billOpen.reset();
    inHand.dropBill();
}

bool BillScreen::allowedInto(const BillKey &bill, qint64 replacing, const QString &title) const
{
    // The administrator may write into any bill: nothing to read.
    if (BillRights::mayChangeStoredBill()) return true;
    QList<qint64> touched;
    if (replacing > 0) touched.append(replacing);
    // A bill without a number or a date holds no stored line.
    if (!bill.docNo.trimmed().isEmpty() && bill.dt.isValid())
        for (const QSqlRecord &r : book.lines(bill))
            touched.append(r.value(QStringLiteral("AutoNo")).toLongLong());
    return inHand.allowedToWrite(touched, title);
}

void BillScreen::onLeave(QWidget *w, std::function<void()> step)
{
    leaveSteps.insert(w, std::move(step));
    w->installEventFilter(this);
}

void BillScreen::onArrive(QWidget *w, std::function<void()> step)
{
    arriveSteps.insert(w, std::move(step));
    w->installEventFilter(this);
}

void BillScreen::leave(QWidget *w)
{
    const auto it = leaveSteps.constFind(w);
    if (it == leaveSteps.constEnd() || leaving == w) return;
    // A copy: the step may replace the table's entry.
    const auto step = *it;
    asLeaving(w, step);
}

void BillScreen::asLeaving(QWidget *w, const std::function<void()> &fn)
{
    QWidget *outer = leaving;
    leaving = w;
    fn();
    leaving = outer;
}

void BillScreen::runFromAnyBox(const std::function<void()> &routine)
{
    // The box with a leave step that holds the focus (or whose inner line edit holds it).
    QWidget *from = QApplication::focusWidget();
    while (from && from != this && !leaveSteps.contains(from))
        from = from->parentWidget();
    if (!from || from == this) {
        routine();
        return;
    }
    asLeaving(from, routine);
}

FormBase::Handler BillScreen::fromAnyBox(FormBase::Handler routine)
{
    return [this, routine = std::move(routine)] { runFromAnyBox(routine); };
}

bool BillScreen::selectsOnEntry(const QWidget *w) const
{
    if (w->window() != this) return false;
    if (config.everyBoxSelectsOnEntry) return !qobject_cast<const MaskedBox *>(w);
    return config.figureBoxes.contains(w->objectName());
}

bool BillScreen::eventFilter(QObject *o, QEvent *e)
{
    if ((e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn) && !quietFocus && !isUnloading()) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // Switching to another window (a message box) or a pop-up list is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (e->type() == QEvent::FocusOut) {
                if (auto *w = qobject_cast<QWidget *>(o)) leave(w);
            } else if (const auto it = arriveSteps.constFind(o); it != arriveSteps.constEnd()) {
                const auto step = *it;
                step();
            }
        }
    }
    return FormBase::eventFilter(o, e);
}
