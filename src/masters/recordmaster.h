#pragma once
#include "platform/ui/formbase.h"
#include "platform/ui/msgbox.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>

class FlexGrid;
class RecordCursor;

// One box of a record-by-record master: its object name, label, the longest text its column holds,
// the column, whether it spans several lines, whether it takes a row of the screen alone.
struct RecordField {
    const char *name;
    const char *label;
    int length;
    const char *column;
    bool multiLine = false;
    bool wholeRow = false;
};

// The texts and rules that tell the supplier master from the buyer master.
struct RecordMasterConfig {
    QString objectName;
    QString caption;
    QString table;
    QList<RecordField> fields;    // in the order of the screen, two to a row unless one takes a row alone
    QStringList enterChain;       // Enter moves along these boxes; from the last to the Save button
    QString boxTitle;             // title of the screen's own boxes (empty: the application title)
    QString reloadOrder;          // how the records are re-read after a save ("ORDER BY emp_id" or empty)
    bool blankNameOnLeave = true; // leaving an empty name box says "Can't be blank."
    // Line tables that keep a name from being deleted, each with its refusal.
    QList<std::pair<QString, QString>> deleteGuards;
};

// The record browser the supplier and buyer masters share: a row of buttons (Add New, Close, Delete,
// Previous, Next, Edit, Save, Print, Cancel), the boxes of one record and a grid of all of them. In the
// browse state the boxes are locked and the moves work; Add New and Edit unlock the boxes for Save or
// Cancel. Each screen gives its own save.
class RecordMaster : public FormBase
{
    Q_OBJECT
  public:
    RecordMaster(const RecordMasterConfig &config, QWidget *parent);
    ~RecordMaster() override;

    QWidget *box(const QString &name) const { return boxes.value(name); }
    QString text(const QString &name) const;
    void setText(const QString &name, const QString &text);

    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8,
        *Command9;
    FlexGrid *DG1;
    RecordCursor *Adodc1;

    // The boxes unlocked (edit) or locked (browse), and the buttons of each state.
    void FieldsOn();
    void FieldsOff();
    void EditButtons();
    void BrowseButtons();
    bool editing() const;

  protected:
    void Form_Load() override;
    void Form_Unload() override;

    // The screen's own save; runs inside the last-error trap.
    virtual void save() = 0;
    // Re-reads the records (dropping a pending change) in the given order and stands on the last one.
    void reload(const QString &tail);
    void standOnLast();
    // Gives the focus to a control once the current focus change is over.
    static void focusLater(QWidget *w);
    bool trapLast(const std::function<void()> &body);
    void message(const QString &text, Msg::Icon icon = Msg::Icon::None, const QString &title = QString());
    bool question(const QString &text);

    RecordMasterConfig config;

  private:
    void addNew();
    void closeScreen();
    void deleteRecord();
    void previous();
    void next();
    void editRecord();
    void cancel();

    QHash<QString, QWidget *> boxes;
    QList<QWidget *> fieldOrder;
    bool editState = false;
};
