#include "legacysalefixture.h"

#include "legacy/sale/legacyretailsale.h"

#include <functional>

// The medicine search that heads the line on the earlier retail screens narrows the item list by the one
// rule of the search lists: narrowed, the list shows its first match chosen, so Enter takes it; emptied
// (by the operator, also after a saved line), it chooses none, whatever a search on the way had chosen,
// and Enter, Enter then loads no medicine.
class LegacyItemSearch : public LegacySale
{
  protected:
    void SetUp() override
    {
        LegacySale::SetUp();
        purchase("TENS", "T1", 10);
        purchase("THREES", "H1", 10, "P", 12);
    }
};

TEST_F(LegacyItemSearch, AnEmptiedSearchChoosesNoneAndANarrowedOneItsFirstMatch)
{
    auto backspaces = [this](int n) {
        for (int i = 0; i < n; ++i)
            key(Qt::Key_Backspace);
    };
    struct Case {
        const char *name;
        std::function<void()> search; // from the search box, which holds the focus
        const char *item;             // the medicine Enter, Enter takes ("" none)
        const char *mrp;
    };
    const Case cases[] = {
        {"typed, emptied by Backspace",
         [&] {
             type("TE");
             backspaces(2);
         },
         "", ""},
        {"typed, emptied by Shift+Home and Delete",
         [&] {
             type("TE");
             key(Qt::Key_Home, Qt::ShiftModifier);
             key(Qt::Key_Delete);
         },
         "", ""},
        {"emptied after a saved line",
         [&] {
             lineToMoreSave("THREES", "3");
             enter(); // Y: stored, back in the search box, which still names the medicine
             ASSERT_EQ(focused(), f->TxtSaltName);
             ASSERT_EQ(count("sale", "SaleKind = 'Retail'"), 1) << msg->texts().join("|").toStdString();
             key(Qt::Key_End);
             backspaces(f->TxtSaltName->text().size());
         },
         "", ""},
        {"typed, matching two", [&] { type("T"); }, "TENS", "30"},
        {"narrowed to one, then to two again",
         [&] {
             type("TH");
             backspaces(1);
         },
         "TENS", "30"},
        {"nothing typed", [] {}, "", ""},
    };
    for (const char *screen : {"frmretailsale_new", "frmretailsale_1Previous", "FrmRetailsale_1Previous_1"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(screen) + ": " + c.name);
            exec("DELETE FROM sale WHERE SaleKind = 'Retail'");
            open(screen);
            headerToDiscount();
            retype("0");
            enter();
            ASSERT_EQ(focused(), f->TxtSaltName);
            c.search();
            if (HasFatalFailure()) return;
            enter();
            ASSERT_EQ(focused(), f->Dc3Item);
            enter();
            EXPECT_EQ(focused(), f->TxtBatchNo_Mannual);
            const int chosen = f->Dc3Item->selectedRow();
            EXPECT_EQ(chosen >= 0 ? f->Dc3Item->listBound(chosen) : QString(), c.item);
            EXPECT_EQ(f->TxtMrp->text(), c.mrp);
            if (!*c.item) {
                EXPECT_TRUE(f->Dc3Item->text().isEmpty());
                EXPECT_TRUE(f->DcBatchNo->text().isEmpty());
            }
            closeScreen();
        }
}
