#include "frmdaybokkreport.h"
#include "accountserrors.h"
#include "core/dates.h"
#include "daybookstatement.h"
#include "platform/report/report.h"
#include "platform/report/reportregistry.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/msgbox.h"
#include "reports/frame/reportframe.h"

#include <QGridLayout>

#include <optional>

static void initDayBookLayout()
{
    Q_INIT_RESOURCE(accountslayouts);
}

namespace
{
const QString Layout = QStringLiteral("RepDayBook");

void registerLayout()
{
    if (ReportRegistry::has(Layout)) return;
    initDayBookLayout();
    ReportRegistry::add(Layout, QStringLiteral(":/reports/RepDayBook.json"));
}

QString shortDate(const QString &typed)
{
    return Dates::parseTyped(typed).toString(QStringLiteral("dd/MM/yy"));
}
} // namespace

FrmDayBokkReport::FrmDayBokkReport(QWidget *parent) : FormBase(parent)
{
    setObjectName("FrmDayBokkReport");
    setCaption(QStringLiteral("Day Book Statement"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; font-size: 12pt; }"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(p);

    text1 = new MaskedBox("##/##/####", this);
    text1->setObjectName("text1");
    text2 = new MaskedBox("##/##/####", this);
    text2->setObjectName("text2");
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName("Command2");

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Enter From Date"), this), 0, 0);
    g->addWidget(text1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Enter To  Date"), this), 1, 0);
    g->addWidget(text2, 1, 1);
    g->addWidget(Command1, 2, 0);
    g->addWidget(Command2, 2, 1);

    // OK is the default button: Enter in either date box runs the statement.
    onEnter(text1, [this] { Command1->click(); });
    onEnter(text2, [this] { Command1->click(); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { AccountsErrors::description(caption(), QString(), [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { unload(); });
}

void FrmDayBokkReport::Command1_Click()
{
    std::optional<DayBookStatement::Period> period;
    std::optional<DayBookStatement> statement;
    ReportFrame::run({.check =
                          [&] {
                              period = DayBookStatement::period(text1->text(), text2->text());
                              if (period) return true;
                              Msg::show(QStringLiteral("Enter proper information for report."),
                                        Msg::Buttons::Ok, Msg::Icon::Information, caption());
                              return false;
                          },
                      .rows =
                          [&] {
                              registerLayout();
                              return statement.emplace(*period).rows();
                          },
                      .layout = Layout,
                      .open = [&](Report &rep) { openStatement(rep, *statement); }});
}

void FrmDayBokkReport::openStatement(Report &rep, const DayBookStatement &statement)
{
    rep.control("Section2", "Label100").caption = QStringLiteral("Day Book Statement");
    rep.control("Section2", "Label7").caption = shortDate(text1->text());
    rep.control("Section2", "Label29").caption = shortDate(text2->text());
    rep.control("Section1", "TxtDoc_dt").dataField = "dt";
    rep.control("Section1", "TxtHead").dataField = "accounthead";
    rep.control("Section1", "TxtVType").dataField = "v_type";
    rep.control("Section1", "TxtAmount").dataField = "net_amount";
    rep.control("Section1", "TxtRemark").dataField = "remark";
    rep.control("Section5", "Label26").caption = DayBookStatement::totalText(statement.debitTotal());
    rep.control("Section5", "Label4").caption = DayBookStatement::totalText(statement.creditTotal());
    rep.control("Section5", "Label12").caption = DayBookStatement::totalText(statement.balance());
    rep.show();
}
