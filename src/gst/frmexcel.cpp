/*
 * Builds a trial B2B workbook when the form's one button is pressed and then shows a message about
 * the file. The click takes the target from path(), and Gstr1Export::writeFile is given a function
 * that fills the book.
 */
#include "frmexcel.h"
#include "gstr1export.h"
#include "gstr1screen.h"

#include "core/errors.h"
#include "platform/files/datafolder.h"
#include "platform/sheet/xlsxbook.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>

FrmExcel::FrmExcel(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmExcel"));
    setCaption(QStringLiteral("Form1"));
    setMinimumSize(320, 200);
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(Command1, 0, Qt::AlignCenter);
    layout->addStretch(1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

QString FrmExcel::path()
{
    return QDir(DataFolder::subfolder(QStringLiteral("GSTR"))).filePath(QStringLiteral("GSTR1a.xlsx"));
}

void FrmExcel::Command1_Click()
{
    Trap::lastError(LastErrorTitle, [this] {
        const QString file = path();
        Gstr1Export::writeFile(file, [](XlsxBook &book) {
            // The template is laid down before the test values, so they go on top of it; column
            // index 2 is left as the template has it.
            Gstr1Export::writeTemplate(book, Gstr1Export::Sheet::B2B);
            book.text(2, 0, QStringLiteral("abcd5"));
            book.text(2, 1, QStringLiteral("abcd6"));
            book.text(2, 3, QStringLiteral("abcd7"));
        });
        // Reached only if writeFile returns: an exception from it skips this message.
        Msg::info(Gstr1Screen::savedText(file), caption());
    });
}
