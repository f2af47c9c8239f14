#pragma once
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;

// The program's main window: the menu bar that reaches every screen, and the dashboard inside it. It is
// created once, by the sign-in, for the operator who signed in; its menus follow that operator's role.
// Every other screen opens as a window of its own above it. Closing it ends the program.
class MainWindow : public QMainWindow
{
    Q_OBJECT
  public:
    // Creates the window on first use (its load runs then, with the role switch) and returns it.
    static MainWindow *instance();
    static MainWindow *existing();
    // Destroys the window (the end of a run; tests).
    static void unload();

    // A menu item or top menu by its name ("MnuSalea", "mnutrans"); nullptr when there is none.
    QAction *menuItem(const QString &name) const;
    // Whether the entry is enabled. A hidden entry keeps its enabled state although it cannot be chosen.
    bool menuEnabled(const QString &name) const { return enabledState.value(name); }
    void setMenuEnabled(const QString &name, bool enabled);
    QMdiArea *mdiArea() const { return mdi; }
    // Puts the dashboard into the window, maximised and without a close box.
    QMdiSubWindow *adoptDashboard(QWidget *dashboard);
    // The status bar's word on the database: its safety copy being checked, or writes stopped.
    void showDatabaseStatus(const QString &text);
    QString databaseStatus() const;

    // The role switch.
    void DisableMenus();
    void EnableAdminMenus();
    void EnableUserMenus();
    // The 64 items and top menus that the role switch sets, and the 16 of them every role gets.
    static const QStringList &SwitchedMenus();
    static const QStringList &UserMenus();
    // Every menu entry's name, in menu order (85).
    static QStringList AllMenus();

    void mnuexit_Click();
    // Shows the goodbye box, the data fix and the port test; no menu item or key runs them.
    void ShowGoodbye();
    void ShowDataFix();
    void ShowPortTest();
    // Empty until the exit question was answered, then "Yes" or "No".
    QString ExitAnswer;

  protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;

  private:
    explicit MainWindow(QWidget *parent = nullptr);
    void buildMenus();
    void MDIForm_Load();
    void MDIForm_Activate();
    void askExit();
    QMdiArea *mdi = nullptr;
    QMdiSubWindow *dashboardWindow = nullptr;
    QLabel *databaseStatusLabel = nullptr;
    bool closing = false;
    QHash<QString, bool> enabledState;
};
