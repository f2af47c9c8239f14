/*
 * Keeps the doctor table through one dialog, with the doctor's name as the key. Loading opens the
 * connection and fills the grid; a click on a row reads that doctor into the boxes, Save inserts
 * or updates by the name in the box, and a double click deletes after a question. Saving and
 * deleting both read the grid again through refreshList. The load, unload, button and grid
 * handlers all run inside trapped, which logs and shows whatever they throw.
 */
#include "masdoctor.h"
#include "platform/ui/boxtext.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace
{
const QString Caption = QStringLiteral("Doctor Master");

const char *const DoctorList =
    R"(SELECT doctor_name, Address1, city, commper FROM doctor ORDER BY doctor_name)";
// VsGrid_Click reads these columns by position, with the phone third and the city fourth. The
// order differs from DoctorList, so a change here must be matched there.
const char *const FindDoctor = R"(SELECT doctor_name, Address1, ph, city, commper FROM doctor
WHERE doctor_name = :name LIMIT 1)";
const char *const CountDoctor = R"(SELECT count(*) FROM doctor WHERE doctor_name = :name)";
// The name both finds the row and is written back, so this cannot rename a doctor. Picking Dr A,
// typing Dr B and saving finds no Dr B, inserts one and leaves Dr A in place.
const char *const UpdateDoctor = R"(UPDATE doctor SET doctor_name = :name, Address1 = :address, ph = :phone,
       city = :city, commper = :comm WHERE doctor_name = :name)";
const char *const InsertDoctor = R"(INSERT INTO doctor (doctor_name, Address1, ph, city, commper)
VALUES (:name, :address, :phone, :city, :comm))";
const char *const DeleteDoctor = R"(DELETE FROM doctor WHERE doctor_name = :name)";
const char *const DropNameless = R"(DELETE FROM doctor WHERE doctor_name IS NULL)";
} // namespace

MasDoctor::MasDoctor(QWidget *parent) : FormBase(parent)
{
    setObjectName("MasDoctor");
    setCaption(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    // The labels inherit this palette, so their text must turn white along with the dark
    // background to stay readable.
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    auto box = [this](const char *name, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        BoxText::limit(b, length);
        return b;
    };
    TxtParty_name = box("TxtParty_name", 50);
    txtadd1 = box("txtadd1", 50);
    txtcity = box("txtcity", 40);
    txtph = box("txtph", 40);
    TxtComm = box("TxtComm", 40);
    VsGrid = new FlexGrid(this);
    VsGrid->setObjectName("VsGrid");
    Command8 = new QPushButton(QStringLiteral("&Save"), this);
    Command8->setObjectName("Command8");
    Command9 = new QPushButton(QStringLiteral("&Clear"), this);
    Command9->setObjectName("Command9");

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Doctor Name"), this), 0, 0);
    g->addWidget(TxtParty_name, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Address"), this), 1, 0);
    g->addWidget(txtadd1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("City"), this), 1, 2);
    g->addWidget(txtcity, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Phone"), this), 2, 0);
    g->addWidget(txtph, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Commission %"), this), 2, 2);
    g->addWidget(TxtComm, 2, 3);
    g->addWidget(VsGrid, 3, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command8);
    buttons->addStretch();
    buttons->addWidget(Command9);
    g->addLayout(buttons, 4, 0, 1, 4);

    connect(Command8, &QPushButton::clicked, this, [this] { trapped([this] { Command8_Click(); }); });
    connect(Command9, &QPushButton::clicked, this, [this] { trapped([this] { Command9_Click(); }); });
    connect(VsGrid, &FlexGrid::rowClicked, this,
            [this](int row) { trapped([this, row] { VsGrid_Click(row); }); });
    connect(VsGrid, &FlexGrid::rowDoubleClicked, this,
            [this](int row) { trapped([this, row] { VsGrid_DblClick(row); }); });
}

// A failed action is written to the error log, as for every doctor-master error, and the owner is
// told: nothing fails without a word.
bool MasDoctor::trapped(const std::function<void()> &body)
{
    // The result is true only when body ran to its end. An exception stops body at the point of
    // failure, so later steps such as a success message or a list refresh do not happen.
    try {
        body();
        return true;
    } catch (...) {
        const ErrorInfo e = ErrorInfo::from(std::current_exception());
        LogError(Caption, e.description, QString::number(e.number), Dates::today(), Dates::nowTime());
        Msg::show(e.description, Msg::Buttons::Ok, Msg::Icon::Critical, Caption);
        return false;
    }
}

void MasDoctor::Form_Load()
{
    trapped([this] {
        // The connection must be open before the list is read; if opening it throws, the list is
        // not read at all.
        MdlKorvane::OpenConnection();
        refreshList();
    });
}

void MasDoctor::Form_Unload()
{
    // Rows whose name is NULL are cleared out each time the form unloads. They could not be found
    // by name, because NULL equals nothing in SQL.
    trapped([] { Sql::exec(DropNameless); });
}

void MasDoctor::refreshList()
{
    // The query runs before the grid is emptied, so if it fails the old rows stay on view.
    QSqlQuery q = Sql::exec(DoctorList);
    VsGrid->clearRows();
    VsGrid->setCols(4);
    VsGrid->setHeadings({"Party Name", "Address", "City", "Comm%"});
    const int widths[] = {2500, 4000, 2500, 1500};
    for (int c = 0; c < 4; ++c)
        VsGrid->setColWidth(c, widths[c]);
    VsGrid->fillFromQuery(q);
}

void MasDoctor::VsGrid_Click(int row)
{
    // Row 0 holds the headings; doctors start at row 1.
    if (row < 1) return;
    // The table is read again because the grid has no phone column.
    QSqlQuery q = Sql::exec(FindDoctor, {{":name", VsGrid->textMatrix(row, 0)}});
    // If the doctor has been deleted since the list was filled, the boxes keep what they held.
    if (!q.next()) return;
    BoxText::set(TxtParty_name, q.value(0).toString());
    BoxText::set(txtadd1, q.value(1).toString());
    BoxText::set(txtph, q.value(2).toString());
    BoxText::set(txtcity, q.value(3).toString());
    BoxText::set(TxtComm, q.value(4).toString());
}

void MasDoctor::Command8_Click()
{
    const QString name = TxtParty_name->text();
    // Trimming serves only this test. A name of spaces alone is refused, but any other is saved
    // exactly as typed, outer spaces included.
    if (name.trimmed().isEmpty()) {
        Msg::show(QStringLiteral("Enter Doctor Name"), Msg::Buttons::Ok, Msg::Icon::Information, Caption);
        return;
    }
    const Sql::Binds values = {{":name", name},
                               {":address", txtadd1->text()},
                               {":phone", txtph->text()},
                               {":city", txtcity->text()},
                               {":comm", Numbers::val(TxtComm->text())}};
    // Declared outside the block because the choice is needed again after the commit. The block
    // ends the transaction before any message box opens, so none is held while the owner reads it.
    bool inserted = false;
    {
        Sql::Transaction t;
        // The count and the write it decides share one transaction: 0 rows leads to an insert, 1
        // or more to an update of every row with that name.
        inserted = Sql::scalar(CountDoctor, {{":name", name}}).toInt() == 0;
        Sql::exec(inserted ? InsertDoctor : UpdateDoctor, values);
        t.commit();
    }
    // After an insert the boxes are emptied for the next doctor; after an update they keep the
    // values just saved. If the write threw, this point is not reached and the typed text remains.
    if (inserted) {
        for (QLineEdit *b : {TxtParty_name, txtadd1, txtph, txtcity})
            BoxText::clear(b);
        TxtComm->setText(QStringLiteral("0"));
    }
    Msg::show(QStringLiteral("Data Saved."), Msg::Buttons::Ok, Msg::Icon::Information, Caption);
    refreshList();
    TxtParty_name->setFocus();
}

void MasDoctor::Command9_Click()
{
    TxtParty_name->setFocus();
    for (QLineEdit *b : {TxtParty_name, txtadd1, txtph, txtcity})
        BoxText::clear(b);
}

void MasDoctor::VsGrid_DblClick(int row)
{
    if (row < 1) return;
    if (Msg::show(QStringLiteral("Are you sure to delete it?"), Msg::Buttons::OkCancel, Msg::Icon::None,
                  Caption) != Msg::Answer::Ok)
        return;
    // The name comes from the row that was double-clicked, not from the boxes, and every doctor
    // row with that name goes.
    Sql::exec(DeleteDoctor, {{":name", VsGrid->textMatrix(row, 0)}});
    Msg::show(QStringLiteral("Record has ben deleted."), Msg::Buttons::Ok, Msg::Icon::Information, Caption);
    refreshList();
}
