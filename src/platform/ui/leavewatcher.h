#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

// Runs a box's leave steps when the operator moves the focus from it to another control of the same
// screen (Tab, a click, Enter moving on, the program placing the focus). A message box or another
// window taking the focus is no such move, so the steps do not run for it.
class LeaveWatcher : public QObject
{
    Q_OBJECT
  public:
    using Steps = std::function<void()>;
    // Watches `control`; `steps` runs inside FormBase::guarded under `where` unless the caller traps itself.
    static void watch(QWidget *control, const QString &where, Steps steps);
    // While a Hold lives, leaving a watched box runs nothing (the program moving the focus itself).
    class Hold
    {
      public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    LeaveWatcher(QWidget *control, const QString &where, Steps steps);
    QPointer<QWidget> control;
    QString where;
    Steps steps;
    static inline int holds = 0;
};
