#include "frmtest.h"
#include "core/errors.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>

frmtest::frmtest(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmtest"));
    setCaption(QStringLiteral("medicine Master"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(Twips::toPixels(11820), Twips::toPixels(7635));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    BoxText::limit(Text1, 35);
    txtitem_nm = new QLineEdit(this);
    txtitem_nm->setObjectName(QStringLiteral("txtitem_nm"));
    BoxText::limit(txtitem_nm, 35);
    txtitem_nm->setEnabled(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Port No"), this), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Medicine Name"), this), 1, 0);
    grid->addWidget(txtitem_nm, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);

    MSComm1 = new QSerialPort(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    connect(MSComm1, &QSerialPort::readyRead, this, [this] {
        Trap::description(Msg::appTitle(), Msg::Icon::Critical, [this] { MSComm1_OnComm(); });
    });
    onEnter(Text1,
            [this] { Trap::description(Msg::appTitle(), Msg::Icon::Critical, [this] { openPort(); }); });
}

frmtest::~frmtest()
{
    if (MSComm1->isOpen()) MSComm1->close();
}

QString frmtest::portName(const QString &typed)
{
    const QString text = typed.trimmed();
    bool number = false;
    const int n = text.toInt(&number);
    if (!number || n < 1) return text;
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(n);
#else
    return QStringLiteral("ttyS%1").arg(n - 1);
#endif
}

// 9600 baud, no parity, 8 data bits, 1 stop bit.
void frmtest::openPort()
{
    if (MSComm1->isOpen()) MSComm1->close();
    MSComm1->setPortName(portName(Text1->text()));
    if (!MSComm1->open(QIODevice::ReadWrite))
        throw AppError(
            8002, QStringLiteral("Invalid port number (%1: %2)").arg(Text1->text(), MSComm1->errorString()),
            QStringLiteral("frmtest"));
    MSComm1->setBaudRate(QSerialPort::Baud9600);
    MSComm1->setParity(QSerialPort::NoParity);
    MSComm1->setDataBits(QSerialPort::Data8);
    MSComm1->setStopBits(QSerialPort::OneStop);
}

// The read test: what is waiting, read into the name box, then what arrived meanwhile; then the port closes.
void frmtest::MSComm1_OnComm()
{
    if (!MSComm1->isOpen()) return;
    Msg::show(QString::number(MSComm1->bytesAvailable()));
    txtitem_nm->setText(QString::fromLatin1(MSComm1->readAll()));
    Msg::show(QString::fromLatin1(MSComm1->readAll()));
    MSComm1->close();
}
