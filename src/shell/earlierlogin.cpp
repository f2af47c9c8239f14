#include "earlierlogin.h"
#include "accountcheck.h"
#include "mainwindow.h"
#include "safetycopy.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "core/sql.h"
#include "platform/files/programlauncher.h"
#include "platform/ui/boxtext.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace
{
const char *const readBackupOnStart =
    R"(SELECT choice FROM setup WHERE code = 'BAKONSTART' ORDER BY rowid LIMIT 1)";

std::function<QDate()> todayProvider;

QDate today()
{
    return todayProvider ? todayProvider() : QDate::currentDate();
}
} // namespace

void EarlierLogin::setToday(std::function<QDate()> provider)
{
    todayProvider = std::move(provider);
}

EarlierLogin::EarlierLogin(const EarlierLoginConfig &config, QWidget *parent)
    : FormBase(parent), config(config)
{
    setObjectName(config.objectName);
    setCaption(config.caption);
    setWindowFlags(config.flags);
    setFixedSize(Twips::toPixels(config.widthTwips), Twips::toPixels(config.heightTwips));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image2 = new QPushButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFocusPolicy(Qt::NoFocus);
    Image2->setFlat(true);
    Image2->setMinimumSize(width() * 2 / 5, height() - 40);
    Image2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    Image2->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; color: white; font: bold 18pt; text-align: left; padding: 20px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #8a1f14, stop:1 #c0392b); }"));
    Image2->setText(QStringLiteral("Quarn\nKorvane"));

    userBox = new QLineEdit(this);
    userBox->setObjectName(config.userBoxName);
    passwordBox = new QLineEdit(this);
    passwordBox->setObjectName(config.passwordBoxName);
    passwordBox->setEchoMode(QLineEdit::Password);
    if (config.userMasked) userBox->setEchoMode(QLineEdit::Password);
    if (config.boxLimit > 0) {
        BoxText::limit(userBox, config.boxLimit);
        BoxText::limit(passwordBox, config.boxLimit);
    }

    auto *form = new QGridLayout;
    form->setContentsMargins(24, 24, 24, 24);
    form->addWidget(new QLabel(config.labels.value(0), this), 0, 0);
    form->addWidget(userBox, 0, 1);
    form->addWidget(new QLabel(config.labels.value(1), this), 1, 0);
    form->addWidget(passwordBox, 1, 1);
    if (config.okPicture) {
        ImageOk = new QPushButton(QStringLiteral("OK"), this);
        ImageOk->setObjectName(QStringLiteral("ImageOk"));
        ImageOk->setFocusPolicy(Qt::NoFocus);
        ImageOk->setStyleSheet(
            QStringLiteral("QPushButton { background: #c0392b; color: white; font-weight: "
                           "bold; border: none; border-radius: 3px; padding: 6px 24px; }"));
        form->addWidget(ImageOk, 2, 1, Qt::AlignLeft);
        // The OK picture traps nothing: UserLogin reports its own failures.
        connect(ImageOk, &QPushButton::clicked, this, [this] { UserLogin(); });
    }
    for (int i = 2; i < config.labels.size(); ++i)
        form->addWidget(new QLabel(config.labels[i], this), 2 + i, 0, 1, 2);
    form->setRowStretch(10, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image2);
    layout->addLayout(form, 1);
    setTabOrder(userBox, passwordBox);

    connect(Image2, &QPushButton::clicked, this,
            [this] { handler(QStringLiteral("Image2_Click"), [this] { UserLogin(); }); });
    if (config.escapeAnywhere)
        onKey(Qt::Key_Escape, [this] { handler(QStringLiteral("Form_KeyDown"), [this] { close(); }); });
    onEnter(userBox,
            [this] { handler(QStringLiteral("txtUserName_KeyPress"), [this] { passwordBox->setFocus(); }); });
    onEnter(passwordBox,
            [this] { handler(QStringLiteral("txtPassword_KeyPress"), [this] { UserLogin(); }); });
}

void EarlierLogin::handler(const QString &procedure, const std::function<void()> &body)
{
    if (config.trapped)
        Trap::procedure(procedure, body);
    else
        body();
}

void EarlierLogin::Form_Load()
{
    try {
        switch (config.load) {
        case EarlierLoginConfig::Load::BackupOnStart:
            backupOnStart();
            break;
        case EarlierLoginConfig::Load::Login1:
            MdlKorvane::LoginSource = QStringLiteral("Login1");
            break;
        case EarlierLoginConfig::Load::Empty:
            break;
        }
        if (config.load != EarlierLoginConfig::Load::Empty) {
            userBox->setText(Settings::firstUser());
            passwordBox->setText(Settings::firstPassword());
        }
    } catch (...) {
        // A database that cannot be opened here ends the program, as the window has nothing to sign in to.
        LogToFile(objectName(), QStringLiteral("Stopped while opening: ") +
                                    ErrorInfo::from(std::current_exception()).description);
        ProgramLauncher::current().endProgram(1);
    }
    userBox->setFocus();
}

// The day's copy of the database, QV<day>.qrb, made the way the live sign-in makes its safety copy (the
// backup folder, else the data folder). A copy that cannot be made does not stop the sign-in; why goes into
// the log file.
void EarlierLogin::backupOnStart()
{
    MdlKorvane::OpenConnection();
    MdlKorvane::AfterConnect();
    QSqlQuery q = Sql::exec(readBackupOnStart);
    if (!q.next() || q.value(0).toString() != QLatin1String("Y")) return;
    const QString name = QStringLiteral("QV%1.qrb").arg(today().day());
    try {
        QString problem;
        SafetyCopy::makeNamed(name, &problem);
        if (!problem.isEmpty()) LogToFile(objectName(), QStringLiteral("Day's copy: ") + problem);
    } catch (...) {
        LogToFile(objectName(), QStringLiteral("Day's copy not made: ") +
                                    ErrorInfo::from(std::current_exception()).description);
    }
}

void EarlierLogin::UserLogin()
{
    try {
        signIn();
    } catch (...) {
        const ErrorInfo e = ErrorInfo::from(std::current_exception());
        LogToFile(objectName(), QStringLiteral("Stopped at sign-in: ") + e.description);
        Msg::show(QStringLiteral("Programme Performed Critical Operaton."), Msg::Buttons::Ok,
                  Msg::Icon::Critical, config.failureTitle);
        ProgramLauncher::current().endProgram(1);
    }
}

void EarlierLogin::signIn()
{
    using namespace MdlKorvane;
    OpenConnection();
    AfterConnect();
    QString user, role;
    if (!AccountCheck::find(userBox->text(), passwordBox->text(), &user, &role)) {
        Msg::show(QStringLiteral("Invalid Login."), Msg::Buttons::Ok, Msg::Icon::Information,
                  QStringLiteral("Login"));
        return;
    }
    UserName = user;
    LoginRole = role;
    // The shop's details as at the live sign-in, but not its GST number; without a named shop row they
    // stay as they were.
    const QString gstNo = ShopGstNo;
    LoadShopDetails();
    ShopGstNo = gstNo;
    if (config.setDateFormat) SetDateFormat();
    signedIn = true;
    unload();
    MainWindow *m = MainWindow::instance();
    m->showMaximized();
}

bool EarlierLogin::Form_QueryUnload()
{
    // Closed before anyone signed in, with no main window behind it: the program ends.
    if (!signedIn && !MainWindow::existing()) ProgramLauncher::current().endProgram(0);
    return true;
}

// Without its keys seen first, the window has Escape only while it holds the focus itself.
void EarlierLogin::keyPressEvent(QKeyEvent *e)
{
    if (!config.escapeAnywhere && e->key() == Qt::Key_Escape && (!focusWidget() || focusWidget() == this)) {
        handler(QStringLiteral("Form_KeyDown"), [this] { close(); });
        return;
    }
    FormBase::keyPressEvent(e);
}
