#pragma once
#include "reportdocument.h"

#include <QWidget>
#include <memory>

class QLabel;
class QScrollArea;
class QSpinBox;
class ReportPreviewPages;

// The preview window of a report: its pages one below the other on a grey desk, a tool bar to page
// through them (also PgUp/PgDn, Ctrl+Home/Ctrl+End), zoom and print. Only the pages in view are laid
// out and painted, so a report of thousands of pages shows its first page at once. Modeless; deletes
// itself when closed.
class ReportPreview : public QWidget
{
    Q_OBJECT
  public:
    ReportPreview(std::shared_ptr<const ReportDocument> document, const QString &title);

    const ReportDocument &document() const { return *doc; }
    // The page at the top of the view, from 1.
    int currentPage() const;
    void showPage(int number);
    // Page widths in the view: 1.0 draws the paper at its printed size on the screen.
    double zoom() const;
    void setZoom(double zoom);

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void print();
    void openToPageWidth();
    void updatePageBox();

    std::shared_ptr<const ReportDocument> doc;
    ReportPreviewPages *pages = nullptr;
    QScrollArea *area = nullptr;
    QSpinBox *pageBox = nullptr;
    QLabel *pageCount = nullptr;
};
