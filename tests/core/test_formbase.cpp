#include "platform/ui/formbase.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screens.h"
#include "support/korvanetest.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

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
// A screen that closes by Escape, another that places itself.
class FrmEscape : public FormBase, public SingleInstance<FrmEscape>
{
  public:
    explicit FrmEscape(QWidget *parent) : FormBase(parent)
    {
        setObjectName("FrmEscape");
        box = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(box);
        closeOnEscape();
    }
    QLineEdit *box;
};
class FrmPlaced : public FormBase, public SingleInstance<FrmPlaced>
{
  public:
    explicit FrmPlaced(QWidget *parent) : FormBase(parent)
    {
        setObjectName("FrmPlaced");
        resize(200, 100);
        move(150, 140);
    }
};
// A screen whose one control asks for a given width but can do with less.
class FrmWide : public FormBase, public SingleInstance<FrmWide>
{
  public:
    struct Wide : QWidget {
        int wanted = 0;
        QSize sizeHint() const override { return {wanted, 20}; }
    };
    explicit FrmWide(QWidget *parent) : FormBase(parent)
    {
        setObjectName("FrmWide");
        wide = new Wide;
        (new QVBoxLayout(this))->addWidget(wide);
    }
    Wide *wide;
};
} // namespace

class Forms : public KorvaneTest {};

// The main window the screens belong to: a menu bar over a work area.
class OwnedForms : public KorvaneTest
{
  protected:
    void SetUp() override
    {
        KorvaneTest::SetUp();
        host = std::make_unique<QMainWindow>();
        host->menuBar()->addMenu("&Masters");
        host->setCentralWidget(new QWidget);
        host->setGeometry(40, 30, 700, 500);
        host->show();
        FormBase::setHostWindow(host.get());
    }
    void TearDown() override
    {
        FormBase::unloadAll();
        host.reset();
        KorvaneTest::TearDown();
    }
    QRect workArea() const
    {
        QWidget *work = host->centralWidget();
        return QRect(work->mapToGlobal(QPoint(0, 0)), work->size());
    }
    std::unique_ptr<QMainWindow> host;
};

TEST_F(OwnedForms, ScreenOpensCentredOverTheWorkAreaAndStaysAboveTheMainWindow)
{
    auto *f = FrmProbe::instance();
    f->resize(400, 300);
    f->showForm();
    EXPECT_EQ(f->parentWidget(), host.get());
    // A transient window: window managers keep it above its owner.
    EXPECT_EQ(f->windowType(), Qt::Dialog);
    ASSERT_TRUE(f->windowHandle());
    EXPECT_EQ(f->windowHandle()->transientParent(), host->windowHandle());
    const QRect area = workArea();
    // Centred to within the window frame, which is known only once the window is up.
    EXPECT_LE((f->frameGeometry().center() - area.center()).manhattanLength(), 8)
        << "at " << f->x() << "," << f->y() << " area centre " << area.center().x() << ","
        << area.center().y();
    EXPECT_GE(f->frameGeometry().top(), area.top()); // not over the menu bar

    // Shown again (brought to the front), it stays where the operator left it.
    f->move(60, 70);
    f->showForm();
    EXPECT_EQ(f->pos(), QPoint(60, 70));

    // A screen taller than the work area starts at its top.
    auto *big = FrmEscape::instance();
    big->resize(300, area.height() + 20);
    big->showForm();
    EXPECT_EQ(big->frameGeometry().top(), area.top());

    // A screen that placed itself keeps its place.
    auto *placed = FrmPlaced::instance();
    placed->showForm();
    EXPECT_EQ(placed->pos(), QPoint(150, 140));
}

TEST_F(OwnedForms, ScreenTakesTheRoomItsBoxesAskFor)
{
    // Wider than the two thirds of the screen that Qt's own first size would give it.
    const QRect desk = host->screen()->availableGeometry();
    struct Case {
        int wanted, least;
    } cases[] = {{desk.width() * 5 / 6, desk.width() * 5 / 6}, {desk.width() * 2, desk.width() - 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wanted);
        auto *f = FrmWide::instance();
        f->wide->wanted = c.wanted;
        f->showForm();
        EXPECT_GE(f->wide->width(), c.least);
        // On the screen in any case.
        EXPECT_GE(f->frameGeometry().left(), desk.left());
        EXPECT_LE(f->frameGeometry().right(), desk.right());
        f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(OwnedForms, EscapeClosesOnlyTheScreensThatCloseByIt)
{
    auto *probe = FrmProbe::instance();
    activate(probe);
    probe->txtA->setFocus();
    QTest::keyClick(probe->txtA, Qt::Key_Escape);
    EXPECT_TRUE(FrmProbe::isLoaded());

    auto *f = FrmEscape::instance();
    activate(f);
    f->box->setFocus();
    QTest::keyClick(f->box, Qt::Key_Escape);
    EXPECT_FALSE(FrmEscape::isLoaded());
    EXPECT_TRUE(msg->boxes.empty());
}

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

TEST_F(Forms, ScreenOpenedByNameTakesTheCaptionGivenAndWaitsWhenModal)
{
    Screens::clear();
    Screens::addForm<FrmProbe>("FrmProbe");
    FrmProbe::loads = 0;
    ASSERT_TRUE(Screens::open("frmprobe", OpenArgs{"Probe Screen"}));
    auto *f = FrmProbe::instance();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->caption(), "Probe Screen");
    ASSERT_TRUE(Screens::open("FrmProbe")); // no caption given: it keeps the one it has
    EXPECT_EQ(f->caption(), "Probe Screen");
    EXPECT_EQ(FrmProbe::loads, 1);

    // Modal: the opener returns only once the screen is put away.
    f->hide();
    bool shownWhileWaiting = false;
    QTimer::singleShot(0, [&] {
        shownWhileWaiting = f->isVisible() && f->windowModality() == Qt::ApplicationModal;
        f->hide();
    });
    ASSERT_TRUE(Screens::open("FrmProbe", OpenArgs{.modal = true}));
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_FALSE(f->isVisible());
    Screens::clear();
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
