#pragma once
#include "platform/ui/formbase.h"

#include <QLineEdit>
#include <QPushButton>

class FlexGrid;

// The doctors whose prescriptions the counter fills, with address, phone, city and commission: the
// owner adds or corrects one by name, and removes one with a double click on the list.
class MasDoctor : public FormBase, public SingleInstance<MasDoctor>
{
    Q_OBJECT
  public:
    explicit MasDoctor(QWidget *parent = nullptr);

    QLineEdit *TxtParty_name, *txtadd1, *txtcity, *txtph, *TxtComm;
    FlexGrid *VsGrid;
    QPushButton *Command8, *Command9;

  protected:
    void Form_Load() override;
    void Form_Unload() override;

  private:
    bool trapped(const std::function<void()> &body);
    void refreshList();
    void Command8_Click();
    void Command9_Click();
    void VsGrid_Click(int row);
    void VsGrid_DblClick(int row);
};
