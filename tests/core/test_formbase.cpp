#include "platform/ui/formbase.h"
#include "platform/ui/msgbox.h"
#include "support/korvanetest.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A small screen: two boxes, F2 and Ctrl+A keys, Enter on the second box saves.
class FrmProbe : public FormBase, public SingleInstance<FrmProbe> {
public:
    explicit FrmProbe(QWidget *parent) : FormBase(parent)
    {
        setObjectName("FrmProbe");
        auto *l = new QVBoxLayout(this);
        txtA = new QLineEdit(this);
        txtA->setObjectName("txtA");
        txtB = new QLineEdit(this);
        txtB->setObjectName("txtB");
        l->addWidget(txtA);
        l->addWidget(txtB);
        onKey(Qt::Key_F2, [this] { ++f2; });
        onKey(Qt::Key_A, Qt::ControlModifier, [this] { ++f2; });
        onKey(Qt::Key_F5, [] { throw std::runtime_error("boom"); });
        onEnter(txtB, [this] { saved = txtB->text(); });
        ++loads;
    }
    void Form_Load() override { txtA->setText("loaded"); }
    QLineEdit *txtA, *txtB;
    int f2 = 0;
    QString saved;
    static inline int loads = 0;
};
} // namespace

class Forms : public KorvaneTest {};

TEST_F(Forms, OneInstanceLoadedOnFirstTouchAndFreshAfterUnload)
{
    FrmProbe::loads = 0;
    auto *f = FrmProbe::instance();
    EXPECT_EQ(FrmProbe::instance(), f);
    EXPECT_EQ(f->txtA->text(), "loaded");
    f->txtA->setText("typed");
    f->unload();
    EXPECT_FALSE(FrmProbe::isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmProbe::instance()->txtA->text(), "loaded");
    EXPECT_EQ(FrmProbe::loads, 2);
}

TEST_F(Forms, KeyTableRunsBeforeTheControlAndEnterMovesOn)
{
    auto *f = FrmProbe::instance();
    activate(f);
    f->txtA->setFocus();
    QTest::keyClick(f->txtA, Qt::Key_F2);
    QTest::keyClick(f->txtA, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->f2, 2);
    EXPECT_EQ(f->txtA->text(), "loaded"); // Ctrl+A was taken by the form, nothing selected and replaced
    QTest::keyClick(f->txtA, Qt::Key_Return);
    EXPECT_TRUE(f->txtB->hasFocus());
    QTest::keyClicks(f->txtB, "more");
    QTest::keyClick(f->txtB, Qt::Key_Return);
    EXPECT_EQ(f->saved, "more");
}

TEST_F(Forms, ErrorInAKeyHandlerShowsTheProcedureBox)
{
    auto *f = FrmProbe::instance();
    f->showForm();
    QTest::keyClick(f->txtA, Qt::Key_F5);
    ASSERT_EQ(msg->boxes.size(), 1u);
    EXPECT_TRUE(msg->last().contains("Error Description: boom"));
}

TEST_F(Forms, RecorderAnswersFromItsScript)
{
    msg->answer(Msg::Answer::No);
    EXPECT_FALSE(Msg::askYesNo("Are you Sure to Cancel?"));
    EXPECT_TRUE(Msg::askYesNo("Do you want to save?"));
    EXPECT_EQ(msg->texts(), (QStringList{"Are you Sure to Cancel?", "Do you want to save?"}));
    EXPECT_EQ(msg->boxes[0].buttons, Msg::Buttons::YesNo);
}
