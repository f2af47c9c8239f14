// The real dialogs opened over a screen take their own keys: Enter presses a box's default button (No
// where the caller named it), Y its Yes, Escape its No; Enter in an input box accepts what was typed.
// The screen's own keys (Enter to the next field, Escape to close) stay out of them.
#include "platform/ui/formbase.h"
#include "platform/ui/msgbox.h"
#include "support/korvanetest.h"
#include "support/realdialogs.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace
{

class FrmDialogProbe : public FormBase, public SingleInstance<FrmDialogProbe>
{
  public:
    explicit FrmDialogProbe(QWidget *parent) : FormBase(parent)
    {
        setObjectName("FrmDialogProbe");
        auto *l = new QVBoxLayout(this);
        txtqty = new QLineEdit(this);
        txtrate = new QLineEdit(this);
        l->addWidget(txtqty);
        l->addWidget(txtrate);
        closeOnEscape();
    }
    QLineEdit *txtqty, *txtrate;
};

} // namespace

class DialogKeys : public KorvaneTest
{
  protected:
    FrmDialogProbe *open()
    {
        FrmDialogProbe *f = FrmDialogProbe::instance();
        activate(f);
        f->txtqty->setFocus();
        return f;
    }
};

TEST_F(DialogKeys, AQuestionTakesEnterForItsDefaultButton)
{
    struct Case {
        const char *name;
        Msg::Buttons buttons;
        int key;
        Msg::Answer answer;
    } cases[] = {
        {"Enter, No the default", Msg::Buttons::YesNoDefaultNo, Qt::Key_Return, Msg::Answer::No},
        {"keypad Enter, No the default", Msg::Buttons::YesNoDefaultNo, Qt::Key_Enter, Msg::Answer::No},
        {"Y, No the default", Msg::Buttons::YesNoDefaultNo, Qt::Key_Y, Msg::Answer::Yes},
        {"Escape, No the default", Msg::Buttons::YesNoDefaultNo, Qt::Key_Escape, Msg::Answer::No},
        {"Enter, Yes the default", Msg::Buttons::YesNo, Qt::Key_Return, Msg::Answer::Yes},
        {"N, Yes the default", Msg::Buttons::YesNo, Qt::Key_N, Msg::Answer::No},
    };
    msg.reset(); // the real boxes
    FrmDialogProbe *f = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeysForNextDialog keys(c.key);
        const Msg::Answer a = Msg::show("Rate has been changed? Do you want to update master also?", c.buttons,
                                        Msg::Icon::Information, "Probe");
        EXPECT_TRUE(keys.opened);
        EXPECT_FALSE(keys.stuck);
        EXPECT_EQ(a, c.answer);
        // The screen under the box kept its focus and stayed open.
        EXPECT_TRUE(FrmDialogProbe::isLoaded());
        EXPECT_EQ(f->focusWidget(), f->txtqty);
    }
}

TEST_F(DialogKeys, TheRecorderAnswersAnUnscriptedBoxAsEnterDoes)
{
    msg->answer(Msg::Answer::Yes);
    const auto ask = [](Msg::Buttons b) {
        return Msg::show("Tax has been changed? Do you want to update master also?", b, Msg::Icon::Information,
                         "Probe");
    };
    EXPECT_EQ(ask(Msg::Buttons::YesNoDefaultNo), Msg::Answer::Yes); // scripted
    EXPECT_EQ(ask(Msg::Buttons::YesNoDefaultNo), Msg::Answer::No);  // unscripted: as Enter answers it
    EXPECT_EQ(ask(Msg::Buttons::YesNo), Msg::Answer::Yes);
    EXPECT_EQ(ask(Msg::Buttons::Ok), Msg::Answer::Ok);
}

TEST_F(DialogKeys, EnterInAnInputBoxOverAScreenAcceptsWhatWasTyped)
{
    msg.reset();
    FrmDialogProbe *f = open();
    {
        KeysForNextDialog keys(Qt::Key_Return, "5");
        EXPECT_EQ(Msg::inputText("Demand Entry", "Enter qty."), "5");
        EXPECT_TRUE(keys.opened);
        EXPECT_FALSE(keys.stuck);
        EXPECT_EQ(f->focusWidget(), f->txtqty); // not moved on by the box's Enter
    }
    {
        // Escape closes the box, not the screen under it.
        KeysForNextDialog keys(Qt::Key_Escape, "7");
        EXPECT_EQ(Msg::inputText("Demand Entry", "Enter qty."), "");
        EXPECT_FALSE(keys.stuck);
        EXPECT_TRUE(FrmDialogProbe::isLoaded());
    }
}
