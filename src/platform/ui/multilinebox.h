#pragma once
#include <QPlainTextEdit>

// A text box of several lines (an address, a supplier's detail) that takes no more characters than
// its column holds: typing or pasting beyond the limit is refused, nothing already there is cut.
class MultiLineBox : public QPlainTextEdit
{
    Q_OBJECT
  public:
    explicit MultiLineBox(int maxLength, QWidget *parent = nullptr);
    int maxLength() const { return limit; }
    QString text() const { return toPlainText(); }
    void setText(const QString &t) { setPlainText(t); }

  protected:
    void keyPressEvent(QKeyEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;

  private:
    int room() const;
    int limit;
};
