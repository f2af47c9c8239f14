#pragma once
#include "platform/ui/formbase.h"

#include <QDate>
#include <QString>

class MaskedBox;
class QBoxLayout;
class QLabel;
class QPushButton;

// The small dialog every report of the owner opens with: a period (from and to date) or one as-on
// date, OK and Cancel, on the dark grey window of the report screens. OK runs the screen's report;
// the dialog stays open behind the preview so OK can be pressed again. Screens add their own lists,
// options and check boxes to extras().
class ReportDialog : public FormBase
{
    Q_OBJECT
  public:
    enum class DateBoxes { None, AsOn, Period };
    struct Look {
        QString objectName;
        QString caption;
        DateBoxes dates = DateBoxes::Period;
        QString fromLabel = QStringLiteral("Enter From  Date");
        QString toLabel = QStringLiteral("Enter To Date");
        bool presetToday = false; // both boxes start at today's date
        bool okIsDefault = false; // Enter presses OK
        int widthTwips = 6120;
        int heightTwips = 4000;
    };

    ReportDialog(const Look &look, QWidget *parent);

    QLabel *Label1 = nullptr;   // caption of the from date
    MaskedBox *Text1 = nullptr; // from date (period screens)
    QLabel *Label2 = nullptr;   // caption of the to / as-on date
    MaskedBox *Text2 = nullptr; // to date or as-on date
    QPushButton *Command1;      // &OK
    QPushButton *Command2;      // &Cancel

    virtual void Command1_Click() = 0;
    void Command2_Click() { unload(); }

    // The typed dates; an invalid date when the box holds none.
    QDate fromDate() const;
    QDate toDate() const;
    // Both boxes hold dates; otherwise shows `message` (information icon, the screen's caption) and
    // gives false, so the report runs nothing.
    bool periodEntered(const QString &message);
    // The same for the as-on date box alone.
    bool asOnEntered(const QString &message);

    // White bold caption in the dialog's look.
    static QLabel *whiteCaption(const QString &text, const QString &objectName, QWidget *parent,
                                double points = 12);

  protected:
    // Where a screen puts its own controls, between the dates and the buttons.
    QBoxLayout *extras() const { return extraArea; }

  private:
    QBoxLayout *extraArea;
};
