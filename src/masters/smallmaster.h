#pragma once
#include "platform/ui/formbase.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class FlexGrid;

// What tells the salt, manufacturer and account-head masters apart: texts, statements and rules.
struct SmallMasterConfig {
    enum class SaveRule {
        Unique,       // refuse a name that exists; after F6 update the picked row
        ReplaceByName // remove every row of the name, then add it once
    };
    QString objectName;
    QString caption;   // also the title of its boxes
    QString entryName; // object name of the entry box
    QString entryLabel;
    int entryLength = 20;
    bool withGroup = false; // the account-head screen's group list
    bool editKey = false;   // F6 makes the next save an update
    bool enterSaves = false;
    QString legend;
    QStringList headings;
    QList<int> widths; // twips
    SaveRule rule = SaveRule::Unique;
    // Statements: counter first in the list; :name, :group and :no are the values.
    QString listSql, rowSql, deleteSql, countSql, insertSql, updateSql, removeByNameSql;
    // A refusal before a delete (empty: none), counting uses of :name, and its message.
    QString inUseSql, inUseMessage;
};

// The template of the short-list masters: a name (and for account heads a group) at the top, the list
// of every row below; Enter or Alt+S saves, a click loads a row, a double click deletes it, F3 clears.
class SmallMaster : public FormBase
{
    Q_OBJECT
  public:
    SmallMaster(const SmallMasterConfig &config, QWidget *parent);

    QLineEdit *entry; // TxtSalt or TxtHead
    QListWidget *LstGroup = nullptr;
    QLabel *LblHead, *LblGroup = nullptr, *SkinNote;
    QPushButton *Command8;
    FlexGrid *VsFlex;

    static const QStringList &accountGroups();
    bool editFlag() const { return editing; }

  protected:
    void Form_Load() override;

  private:
    bool trapped(const std::function<void()> &body);
    void refreshList();
    void clearEntry();
    void loadRow(int row);
    void save();
    void deleteRow(int row);
    QString pickedCounter() const;
    QString group() const;

    SmallMasterConfig config;
    bool editing = false;
};
