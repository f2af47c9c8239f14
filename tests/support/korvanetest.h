#pragma once
#include "platform/report/reportrecorder.h"
#include "platform/ui/msgrecorder.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// Every test gets a fresh data folder with a new database, recorders in place of the dialogs and of
// the report previews and printer, and empty shared values.
class KorvaneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement with positional values (test fixtures only).
    void exec(const QString &sql, const QVariantList &values = {});
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    int count(const QString &table, const QString &where = QString(), const QVariantList &values = {});
    // Runs statements, one transaction each, through a second connection to the shop's file that knows none
    // of the program's functions and keeps recursive triggers off (SQLite's own default), as another
    // program changes the file: a line a REPLACE removes fires no delete trigger there.
    void execOutside(const QStringList &statements);
    QString dataDir() const { return dir->path(); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MsgRecorder> msg;
    std::unique_ptr<ReportRecorder> reports; // every preview, print job and PDF
};

// Shows a screen and makes it the active window, so focus moves as for a user.
void activate(QWidget *w);

class DataList;
// Clicks, then double-clicks the row of the list that shows this text, as the operator picks a name;
// false when no row shows it.
bool doubleClickRow(DataList *list, const QString &shown);

// Reads the cells of one sheet (1 = the first) of an .xlsx file: key "A1" -> text shown, dates as serials.
std::map<QString, QString> readXlsxCells(const QString &path, int sheet = 1);
// The number cells of one sheet as the file itself writes them (the text of each <v>), key "A1": what any
// program that reads the file finds there ("89.6", or "89.59999999999999").
std::map<QString, QString> xlsxNumberTexts(const QString &path, int sheet = 1);
// The sheets a workbook holds.
int xlsxSheetCount(const QString &path);
