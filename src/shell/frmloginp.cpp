#include "frmloginp.h"
#include "accountcheck.h"
#include "frmchild_previos.h"
#include "mainwindow.h"
#include "safetycopy.h"
#include "updatecheck.h"
#include "core/apperror.h"
#include "core/counterpages.h"
#include "core/databasefile.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/settings.h"
#include "core/setup.h"
#include "core/sql.h"
#include "core/system.h"
#include "core/updatedatabase.h"
#include "platform/files/datafolder.h"
#include "platform/files/programlauncher.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <utility>

namespace
{

const char *const readUpdateChoice =
    R"(SELECT choice FROM setup WHERE code = 'CLUOS' ORDER BY rowid LIMIT 1)";
const char *const readMyItem = R"(SELECT choice FROM setup WHERE code = 'MYITEM' ORDER BY rowid LIMIT 1)";

std::function<bool()> onlineProbe;
std::function<QDate()> todayProvider;

QDate today()
{
    return todayProvider ? todayProvider() : QDate::currentDate();
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

const QString readOnlyText = QStringLiteral(
    "The database %1 is read-only: nothing can be saved in it, no bill, no purchase, no change.\n\nClose "
    "Korvane and have the file and its folder made writable before any billing.");

} // namespace

void frmLoginp::setOnlineProbe(std::function<bool()> probe)
{
    onlineProbe = std::move(probe);
}

void frmLoginp::setToday(std::function<QDate()> provider)
{
    todayProvider = std::move(provider);
}

frmLoginp::frmLoginp(QWidget *parent) : FormBase(parent)
{
    SafetyCopy::tellWhenWritesStop();
    setObjectName(QStringLiteral("frmLoginp"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::toPixels(10785), Twips::toPixels(6600));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setTextFormat(Qt::RichText);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Image1->setWordWrap(true);
    Image1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #8a1f14,"
                                         " stop:1 #c0392b); color: white; padding: 24px;"));
    Image1->setText(
        QStringLiteral("<div style='font-size:20pt; font-weight:bold;'>Quarn Korvane</div>"
                       "<div style='font-size:11pt; margin-top:6px;'>Pharmacy billing, stock and "
                       "accounts</div><div style='font-size:9pt; margin-top:40px;'>Version 1.1</div>"));
    Image1->setFixedWidth(width() * 45 / 100);

    auto *heading = new QLabel(QStringLiteral("Sign in"), this);
    heading->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #333333;"));

    const QString boxStyle = QStringLiteral(
        "QLineEdit { border: none; border-bottom: 2px solid #c0392b; background: #fbf3f2; padding: 6px; }");
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setFrame(false);
    txtUserName->setStyleSheet(boxStyle);
    QFont bold = txtUserName->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    txtUserName->setFont(bold);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setFrame(false);
    txtPassword->setStyleSheet(boxStyle);
    txtPassword->setEchoMode(QLineEdit::Password);

    Image5 = new QPushButton(QStringLiteral("OK"), this);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFocusPolicy(Qt::NoFocus);
    Image5->setMinimumHeight(34);
    Image5->setStyleSheet(QStringLiteral("QPushButton { background: #c0392b; color: white; font-weight: bold;"
                                         " border: none; border-radius: 3px; padding: 6px 28px; }"
                                         "QPushButton:hover { background: #a93226; }"));
    connect(Image5, &QPushButton::clicked, this, [this] { UserLogin(); });

    FrameDownload = new QFrame(this);
    FrameDownload->setObjectName(QStringLiteral("FrameDownload"));
    FrameDownload->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Downloading new version please wait ....... "), FrameDownload);
    Label1->setObjectName(QStringLiteral("Label1"));
    (new QHBoxLayout(FrameDownload))->addWidget(Label1);
    FrameDownload->hide();

    auto *hint = new QLabel(QStringLiteral("Enter: next / sign in    Esc: close"), this);
    hint->setStyleSheet(QStringLiteral("color: #888888;"));

    auto *form = new QVBoxLayout;
    form->setContentsMargins(36, 40, 36, 24);
    form->setSpacing(6);
    form->addWidget(heading);
    form->addSpacing(24);
    form->addWidget(new QLabel(QStringLiteral("User Name"), this));
    form->addWidget(txtUserName);
    form->addSpacing(14);
    form->addWidget(new QLabel(QStringLiteral("Password"), this));
    form->addWidget(txtPassword);
    form->addSpacing(22);
    form->addWidget(Image5, 0, Qt::AlignLeft);
    form->addStretch(1);
    form->addWidget(FrameDownload);
    form->addWidget(hint);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addLayout(form, 1);

    setTabOrder(txtUserName, txtPassword);

    onKey(Qt::Key_Escape, [this] {
        unload();
        ProgramLauncher::current().endProgram(0);
    });
    onEnter(txtUserName, [this] { txtPassword->setFocus(); });
    onEnter(txtPassword, [this] { UserLogin(); });
}

void frmLoginp::Form_Load()
{
    txtUserName->setText(Settings::firstUser());
    txtPassword->setText(Settings::firstPassword());
    MakeSafetyCopy();
    setCaption(QStringLiteral("Quarn Korvane 1.1 ") + QString(100, QLatin1Char(' ')) +
               QStringLiteral("  Update: 06-02-2018"));
    txtUserName->setFocus();
}

frmLoginp::~frmLoginp() = default;

// Today's copy is made and checked after the sign-in, on a thread of its own (SafetyCopyCheck), so that
// neither this window nor the main window waits for a copy of the whole file. Here the file is only looked
// at: a file the sign-in is going to refuse, or one found damaged, is not copied over the good copy of the
// same day.
void frmLoginp::MakeSafetyCopy()
{
    copyDue = false;
    // A folder that another running Korvane works on is not looked into (its log is that Korvane's); the
    // sign-in says so.
    try {
        MdlKorvane::HoldDataFolder();
    } catch (const MdlKorvane::FolderInUse &) {
        return;
    }
    // A new installation has no database until the first sign-in: nothing to copy, nothing wrong.
    const QString database = DataFolder::databaseFile();
    if (!QFileInfo::exists(database)) return;
    // A log left by a run on another file is moved aside before anything opens the file, the copy too.
    try {
        DatabaseFile::setAsideForeignLog(database);
    } catch (const DatabaseFile::Refused &refused) {
        LogToFile(QStringLiteral("frmLoginp"),
                  QStringLiteral("No safety copy made of %1: %2").arg(native(database), refused.reason));
        return;
    }
    const DatabaseFile::Inspection found = DatabaseFile::inspect(database);
    if (found.verdict != DatabaseFile::Verdict::Sound) {
        if (found.verdict == DatabaseFile::Verdict::Refused)
            LogToFile(QStringLiteral("frmLoginp"),
                      QStringLiteral("No safety copy made of %1: %2").arg(native(database), found.reason));
        return;
    }
    // Its copy would fail its check again.
    if (const std::optional<QString> damaged = DatabaseFile::damagedReason(database)) {
        LogToFile(QStringLiteral("frmLoginp"),
                  QStringLiteral("No safety copy made of %1: it was found damaged (%2)").arg(native(database),
                                                                                          *damaged));
        return;
    }
    copyDue = true;
}

bool frmLoginp::holdDataFolder()
{
    try {
        MdlKorvane::HoldDataFolder();
        return true;
    } catch (const MdlKorvane::FolderInUse &inUse) {
        Msg::show(inUse.description, Msg::Buttons::Ok, Msg::Icon::Exclamation, Msg::appTitle());
        ProgramLauncher::current().endProgram(1);
        return false;
    }
}

void frmLoginp::UserLogin()
{
    // A second Enter while the update check waits on the network must not start another sign-in.
    if (busy) return;
    busy = true;
    try {
        signIn();
    } catch (...) {
        busy = false;
        stopWithReason(std::current_exception());
        return;
    }
    busy = false;
}

// The sign-in cannot go on: the failure message, with the database's path and the reason, also into the log
// file beside it (the database's own log may be the very thing that cannot be written).
void frmLoginp::stopWithReason(std::exception_ptr error)
{
    QString path = DataFolder::databaseFile();
    QString reason = ErrorInfo::from(error).description;
    try {
        std::rethrow_exception(error);
    } catch (const MdlKorvane::FolderInUse &inUse) {
        // Another Korvane works on the folder: said as it is, and nothing is written into the folder.
        Msg::show(inUse.description, Msg::Buttons::Ok, Msg::Icon::Exclamation, Msg::appTitle());
        ProgramLauncher::current().endProgram(1);
        return;
    } catch (const DatabaseFile::Refused &refused) {
        path = refused.path;
        reason = refused.reason;
    } catch (...) {
    }
    const bool logged =
        LogToFile(QStringLiteral("frmLoginp"),
                  QStringLiteral("Stopped at sign-in. Database: %1. %2").arg(native(path), reason));
    QString text = QStringLiteral("Programme Performed Critical Operaton.\n\nDatabase: %1\n%2\n\n")
                       .arg(native(path), reason);
    text += logged
                ? QStringLiteral("This has been written to %1.").arg(native(ErrorLogFile()))
                : QStringLiteral("The log file %1 could not be written either.").arg(native(ErrorLogFile()));
    Msg::show(text, Msg::Buttons::Ok, Msg::Icon::Critical, MdlKorvane::ProgramName);
    ProgramLauncher::current().endProgram(1);
}

// The sign-in steps; errors go to UserLogin's failure rule.
void frmLoginp::signIn()
{
    using namespace MdlKorvane;
    OpenConnection();
    AfterConnect();
    for (const QString &notice : DatabaseFile::takeNotices())
        Msg::show(notice, Msg::Buttons::Ok, Msg::Icon::Exclamation);

    // Said before anyone types a bill that could not be saved. A file found damaged is not upgraded
    // either: nothing is written into it.
    if (WritesStopped())
        Msg::show(SafetyCopy::damagedText(DataFolder::databaseFile(), WritesStoppedReason()), Msg::Buttons::Ok,
                  Msg::Icon::Critical);
    else if (DatabaseReadOnly())
        Msg::show(readOnlyText.arg(native(DataFolder::databaseFile())), Msg::Buttons::Ok,
                  Msg::Icon::Exclamation);

    if (!WritesStopped()) {
        UpdateDatabase();
        // The counter's first picks and saves find their pages in the page cache, not each on the disk.
        CounterPages::start(DataFolder::databaseFile());
    }

    {
        QSqlQuery q = Sql::exec(readUpdateChoice);
        if (q.next() && q.value(0).toString() == QLatin1String("Y") &&
            !Settings::updateServer().trimmed().isEmpty()) {
            const bool online = onlineProbe ? onlineProbe() : IsOnline();
            if (online &&
                UpdateCheck(versionText, FrameDownload).CheckUpdate() == UpdateCheck::Outcome::HandedOver)
                return;
        }
    }

    QString user, role;
    const bool found = AccountCheck::find(txtUserName->text(), txtPassword->text(), &user, &role);
    if (!found) {
        Msg::show(QStringLiteral("Invalid Login."), Msg::Buttons::Ok, Msg::Icon::Information,
                  QStringLiteral("Login"));
        return;
    }

    LoginUser = user;
    LoginRole = role;
    FrmChild_Previos::instance()->LblUserName->setText(QStringLiteral("User Name: ") + LoginUser +
                                                       QStringLiteral("      User Role: ") + LoginRole);
    LoadShopDetails();
    {
        QSqlQuery q = Sql::exec(readMyItem);
        if (q.next()) {
            // The choice goes into a filter that screens append to their SQL: keep it one quoted value.
            QString choice = q.value(0).toString();
            choice.replace(QLatin1Char('\''), QStringLiteral("''"));
            ItemFilter = QStringLiteral(" and myitem = '") + choice + QStringLiteral("' ");
        }
    }
    MainWindow::instance()->showMaximized();
    if (WritesStopped())
        MainWindow::instance()->showDatabaseStatus(QStringLiteral("The database is damaged: nothing can be saved in it."));
    else if (std::exchange(copyDue, false))
        new SafetyCopyCheck(today(), MainWindow::instance());
    unload();
    SettingRefresh();
}
