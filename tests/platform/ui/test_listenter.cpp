#include "platform/ui/datalist.h"
#include "platform/ui/formbase.h"
#include "support/korvanetest.h"

#include <QLineEdit>
#include <cstdlib>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

namespace
{

// A screen with the two kinds of list a screen holds, each with its own Enter step that reads what the
// list has chosen, as the screens' steps do (a batch pick, the voucher type).
class FrmListEnterProbe : public FormBase, public SingleInstance<FrmListEnterProbe>
{
  public:
    explicit FrmListEnterProbe(QWidget *parent) : FormBase(parent)
    {
        setObjectName("FrmListEnterProbe");
        auto *l = new QVBoxLayout(this);
        txtdoc_no = new QLineEdit(this);
        List1 = new QListWidget(this);
        List1->addItems({"Dr", "Cr"});
        TxtBatchNo_Mannual = new QLineEdit(this); // Tab goes on in the order the boxes are made
        DcBatchNo = new DataList(this);
        DcBatchNo->setRowTexts({"B1#  5", "B2#  3", "B3#  1"}, {"B1", "B2", "B3"});
        txtqty = new QLineEdit(this);
        for (QWidget *w : {static_cast<QWidget *>(txtdoc_no), static_cast<QWidget *>(List1),
                           static_cast<QWidget *>(TxtBatchNo_Mannual), static_cast<QWidget *>(DcBatchNo),
                           static_cast<QWidget *>(txtqty)})
            l->addWidget(w);
        onEnter(List1, [this] {
            const QList<QListWidgetItem *> chosen = List1->selectedItems();
            picked = chosen.isEmpty() ? QString() : chosen.first()->text();
            txtqty->setFocus();
        });
        onEnter(DcBatchNo, [this] {
            picked = DcBatchNo->boundText();
            txtqty->setFocus();
        });
    }
    QLineEdit *txtdoc_no, *TxtBatchNo_Mannual, *txtqty;
    QListWidget *List1;
    DataList *DcBatchNo;
    QString picked = QStringLiteral("<none>");
};

} // namespace

class ListEnter : public KorvaneTest
{
};

// Enter takes the row the list shows chosen. A list of fixed choices shows its first row chosen as the
// focus comes in; a data list over a table shows none, so Enter there takes nothing, and its first Down
// (or Up) chooses its first row instead of passing it.
TEST_F(ListEnter, EnterPicksTheRowTheListShowsChosen)
{
    struct Case {
        bool dataList;
        int arrows; // arrow presses once the list has the focus: Down, or Up when negative
        int shown;  // the row shown chosen as the focus comes in, -1: none
        const char *picked;
    };
    const Case cases[] = {{false, 0, 0, "Dr"}, {false, 1, 0, "Cr"}, {true, 0, -1, ""},
                          {true, 1, -1, "B1"}, {true, 2, -1, "B2"}, {true, -1, -1, "B1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.dataList) + " " + std::to_string(c.arrows));
        auto *f = FrmListEnterProbe::instance();
        activate(f);
        QAbstractItemView *list = c.dataList ? static_cast<QAbstractItemView *>(f->DcBatchNo) : f->List1;
        // The operator comes into the list from the box before it.
        QLineEdit *before = c.dataList ? f->TxtBatchNo_Mannual : f->txtdoc_no;
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        const QModelIndexList chosen = list->selectionModel()->selectedIndexes();
        EXPECT_EQ(chosen.isEmpty() ? -1 : chosen.first().row(), c.shown);
        EXPECT_EQ(list->currentIndex().row(), c.shown); // no faint row beside the chosen one
        for (int i = 0; i < std::abs(c.arrows); ++i)
            QTest::keyClick(list, c.arrows > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(f->picked, c.picked);
        EXPECT_EQ(QApplication::focusWidget(), f->txtqty);
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A data list narrowed by a search shows its first match chosen, and Enter takes it; without a search
// text the list stays as it is.
TEST_F(ListEnter, ADataListNarrowedBySearchShowsItsFirstMatchChosen)
{
    struct Case {
        const char *search;
        const char *picked;
    };
    const Case cases[] = {{"B", "B1"}, {"", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        auto *f = FrmListEnterProbe::instance();
        activate(f);
        f->DcBatchNo->setRowTexts({"B1#  5", "B2#  3"}, {"B1", "B2"});
        f->DcBatchNo->chooseFirstMatch(c.search);
        f->TxtBatchNo_Mannual->setFocus();
        QTest::keyClick(f->TxtBatchNo_Mannual, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f->DcBatchNo);
        EXPECT_EQ(f->DcBatchNo->boundText(), c.picked);
        QTest::keyClick(f->DcBatchNo, Qt::Key_Return);
        EXPECT_EQ(f->picked, c.picked);
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A list of fixed choices shows the row it holds as chosen once the focus comes in: its first row when it
// holds none, else the row it holds (a screen's preset); a data list over a table shows none.
TEST_F(ListEnter, AListShowsTheRowItHoldsAsChosenWhenTheFocusComesIn)
{
    struct Case {
        bool dataList;
        int held; // the current row before the focus comes in, -1: none
        const char *chosen;
    };
    const Case cases[] = {{false, -1, "Dr"}, {false, 1, "Cr"}, {true, -1, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.dataList) + " " + std::to_string(c.held));
        auto *f = FrmListEnterProbe::instance();
        activate(f);
        QAbstractItemView *list = c.dataList ? static_cast<QAbstractItemView *>(f->DcBatchNo) : f->List1;
        if (c.held >= 0)
            list->selectionModel()->setCurrentIndex(list->model()->index(c.held, 0),
                                                    QItemSelectionModel::NoUpdate);
        QLineEdit *before = c.dataList ? f->TxtBatchNo_Mannual : f->txtdoc_no;
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        const QModelIndexList chosen = list->selectionModel()->selectedIndexes();
        EXPECT_EQ(chosen.isEmpty() ? QString() : chosen.first().data().toString(), c.chosen);
        if (!chosen.isEmpty()) EXPECT_EQ(chosen.first(), list->currentIndex());
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ListEnter, AListWithNothingHighlightedPicksNothing)
{
    auto *f = FrmListEnterProbe::instance();
    activate(f);
    f->DcBatchNo->clearRowSource();
    f->DcBatchNo->setFocus();
    QTest::keyClick(f->DcBatchNo, Qt::Key_Return);
    EXPECT_EQ(f->picked, "");
    f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
