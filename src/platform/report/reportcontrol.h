#pragma once
#include <QColor>
#include <QFont>
#include <QString>

// One thing drawn on a printed form: a label with its caption, a field box showing a column of the
// current row, a ruling line or a box. Places and sizes are in twips from the top-left corner of the
// section that holds it. A screen sets `caption` or `dataField` at print time.
struct ReportControl {
    enum class Kind { Label, Field, Line, Box };
    enum class Shape { Rectangle, RoundedRectangle, Ellipse };

    Kind kind = Kind::Label;
    QString name;
    QString caption;   // a label's text; may hold %p, %P, %d and %T
    QString dataField; // a field's column of the record set (any letter case)
    QString formula;   // shows the named value a report file is given instead
    QString format;    // a field's format: "0.00", ".00", "#,##0.00", "dd/MM/yyyy"; empty prints as it comes
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    bool canGrow = false; // grows downwards to hold its whole text, pushing what is below it
    int lineWidth = 15;   // lines and box borders, in twips
    Shape shape = Shape::Rectangle;
    QColor fill; // a box's fill; none when invalid

    bool isText() const { return kind == Kind::Label || kind == Kind::Field; }
    int bottom() const { return top + height; }
};
