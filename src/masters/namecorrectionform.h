#pragma once
#include "namerenamer.h"
#include "platform/ui/formbase.h"

#include <QLineEdit>
#include <QPushButton>

class DataCombo;

// What tells one name-correction tool from the other: the places it renames in, the list it picks
// from and its texts.
struct NameCorrectionConfig {
    QString objectName;
    QString caption;
    QString pickLabel;
    QString newNameLabel;
    QList<NameRenamer::Place> places;
    QString column;  // the name column of listSql
    QString listSql; // one column: the names to pick from, in name order
};

// The owner picks a misspelt medicine or buyer name, types the right one, and every table that holds
// the name takes the correction at once (all or nothing).
class NameCorrectionForm : public FormBase
{
    Q_OBJECT
  public:
    NameCorrectionForm(const NameCorrectionConfig &config, QWidget *parent);

    // The new name takes no more than the master's name box (35 characters), so the corrected
    // medicine or buyer can still be opened and saved there unchanged.
    static constexpr int NewNameLength = 35;

    DataCombo *dc1;
    QLineEdit *Text1;
    QPushButton *Command1, *Command2;

  protected:
    void Form_Load() override;

  private:
    void Command1_Click();
    void reloadList();
    NameCorrectionConfig config;
    NameRenamer renamer;
};
