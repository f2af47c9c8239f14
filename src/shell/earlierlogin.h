#pragma once
#include "platform/ui/formbase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// What tells the earlier sign-in windows apart: the window, the boxes and labels, what the load does and
// which steps follow a good sign-in.
struct EarlierLoginConfig {
    enum class Load { BackupOnStart, Login1, Empty };
    QString objectName;
    QString caption;
    int widthTwips = 0, heightTwips = 0;
    Qt::WindowFlags flags;
    QString userBoxName, passwordBoxName;
    int boxLimit = 0;           // 0: no limit
    bool userMasked = false;    // the user name shows as asterisks
    QStringList labels;         // user label, password label, then any further lines
    bool okPicture = true;      // ImageOk signs in as well as Image2
    bool escapeAnywhere = true; // Escape closes whatever has the focus; else only the window itself
    bool trapped = true;        // the keys and Image2 report their errors in the procedure box
    Load load = Load::Empty;
    bool setDateFormat = true;
    QString failureTitle;
};

// An earlier sign-in window: user name, password and an OK picture. The account is checked exactly as
// at the live sign-in; a good sign-in sets the role and the shop's details and brings up the main window.
// It runs no database upgrade and no update check. Closing it before anyone signed in ends the program.
class EarlierLogin : public FormBase
{
    Q_OBJECT
  public:
    EarlierLogin(const EarlierLoginConfig &config, QWidget *parent);

    void UserLogin();

    // Today's date for the day's copy; tests give another day (nullptr restores the calendar).
    static void setToday(std::function<QDate()> today);

    QLineEdit *userBox, *passwordBox;
    QPushButton *ImageOk = nullptr, *Image2;
    // Who signed in here (the shared LoginUser is left alone).
    QString UserName;

  protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void keyPressEvent(QKeyEvent *e) override;

  private:
    void signIn();
    void backupOnStart();
    void handler(const QString &procedure, const std::function<void()> &body);
    EarlierLoginConfig config;
    bool signedIn = false;
};
