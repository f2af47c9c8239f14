#pragma once
#include "platform/ui/formbase.h"

#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>

class DataCombo;
class MaskedBox;
class RecordCursor;

// What tells the payment-issue screen from the payment-receive screen.
struct PaymentRecordConfig {
    QString objectName;
    QString caption;
    QString table;      // "pay" or "payrecd"
    QString partyList;  // the party box's list
    QString partyNames; // whose names the list holds, for the refusal of a name that is not among them
    bool withBillNo;    // the receive screen: the bill number finds the buyer
    bool searchClears;  // Search... empties the shared edit mode (issue screen)
    QString deleteTitle;
};

// The record-by-record payment books: one payment shown at a time in its boxes, a row of buttons to add,
// edit, save, cancel, delete and step through them. In the browse state the boxes are locked; Add New and
// Edit unlock them until Save or Cancel. Only the administrator may correct or delete a stored payment.
class PaymentRecordScreen : public FormBase
{
    Q_OBJECT
  public:
    PaymentRecordScreen(const PaymentRecordConfig &config, QWidget *parent);

    MaskedBox *Txtdt;
    QLineEdit *Txtdoc_no = nullptr;
    DataCombo *DC1party;
    QLineEdit *txtnet_amt;
    QPushButton *cmdadd, *cmdclose, *cmdsave, *cmdcan, *cmdsearch;
    QPushButton *cmddel, *cmdprev, *cmdnext, *cmdedit, *cmdmass;
    RecordCursor *Adodc1;

    // The entry boxes unlocked or locked, and the buttons of the edit or the browse state.
    void FieldsOn();
    void FieldsOff();
    void EditButtons();
    void BrowseButtons();

  protected:
    void Form_Load() override;

  private:
    void cmdadd_Click();
    void cmdsave_Click();
    void cmdcan_Click();
    void cmdclose_Click();
    void cmddel_Click();
    void cmdedit_Click();
    void cmdprev_Click();
    void cmdnext_Click();
    void cmdsearch_Click();
    bool Txtdt_Validate();
    bool DC1party_Validate();
    bool Txtdoc_no_Validate();
    // Runs a button's steps unless a box's check has just kept the focus.
    void button(QPushButton *b, const QString &procedure, void (PaymentRecordScreen::*handler)());
    bool runCheck(QWidget *box);
    void message(const QString &text, bool critical = false);
    void standOnLast();

    PaymentRecordConfig config;
    QString keptDate;
    QString boxText(QWidget *box) const;
    // The box whose check failed last and what it held then: a button pressed while leaving it does nothing.
    QPointer<QWidget> failedBox;
    QString failedText;
};
