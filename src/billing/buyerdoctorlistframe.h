#pragma once
#include <QGroupBox>

class DataList;
class QPushButton;

// The "List" frame of a counter bill screen: the buyers (`DcParty`) or the doctors (`DcList`) in one
// place, one list shown at a time, each freshly read when the frame is shown. A double click on a name
// hands it to the screen, which puts it in its box and moves on; the frame then hides. Its "X"
// (`Command2`) hides it without taking anything.
class BuyerDoctorListFrame : public QGroupBox
{
    Q_OBJECT
  public:
    explicit BuyerDoctorListFrame(QWidget *parent);

    // Shows the doctors (the frame's top at 1440 twips) and puts the focus in the list.
    void showDoctors();
    // Shows the buyers (the frame's top at 1990 twips) and puts the focus in the list.
    void showBuyers();

    DataList *DcParty;
    DataList *DcList;
    QPushButton *Command2;

  signals:
    // A name picked with a double click; the frame hides after the screen has taken it.
    void buyerPicked(const QString &buyer);
    void doctorPicked(const QString &doctor);

  private:
    void showList(bool doctors);
};
