// The counter at a busy shop's volume: the screens driven by keys over a generated shop, each figure
// beside the best bare SQLite statement that gives the same answer.
//
//   build/bench/busy/bench_busy [--shop busy|small] [--runs N] [--only copy,sale,purchase,wholesale,master]
//   [--trace]
//
// The shop is generated once into $KORVANE_BENCH_SHOP (default build/bench/shops) and reused; every run
// works on a fresh copy of it. Screens are reached only by what they publish: their names in the screen
// registry, the object names of their controls, and the keys the operator presses. Dialogs go to a
// MsgRecorder, printing to a ReportRecorder, and the bill print after a finish is left out of the figures.
#include "../sale/busyshop.h"
#include "bare.h"
#include "figures.h"

#include "core/counterpages.h"
#include "core/errors.h"
#include "core/mdlkorvane.h"
#include "core/numbers.h"
#include "core/sql.h"
#include "core/passwords.h"
#include "platform/files/programlauncher.h"
#include "platform/report/reportrecorder.h"
#include "platform/ui/datacombo.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/formbase.h"
#include "platform/ui/msgrecorder.h"
#include "app/everyscreen.h"
#include "platform/ui/screens.h"
#include "shell/databasecopy.h"
#include "shell/frmloginp.h"
#include "shell/mainwindow.h"
#include "shell/safetycopy.h"
#include "billing/moresaveframe.h"
#include "platform/ui/datalist.h"
#include "platform/ui/maskedbox.h"
#include "wholesale/frmsalewholesale.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QSqlDatabase>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sodium.h>
#include <sqlite3.h>
#include <functional>
#include <unistd.h>

namespace
{

// Starts nothing and never ends the program: the sign-in and the main window stay in this process.
class StayingLauncher : public ProgramLauncher
{
  public:
    bool start(const QString &, const QStringList &) override { return true; }
    void endProgram(int) override {}
};

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The pause before each key of a bill typed while the day's copy is made: a quick operator's pace, so that
// several bills' saves fall within the copy.
constexpr int OperatorPaceMs = 20;

// The figure being timed, under which the traced statements and the repaints are counted.
QString currentFigure;

// With --profile: a `perf record --control` run is told to sample only while the keys of one figure are
// timed (bench/profile.sh), so the profile holds the screen's work for that key and nothing else.
struct ProfileWindow {
    static inline QString figure;
    static inline FILE *control = nullptr;
    static inline FILE *ack = nullptr;
    static void open(const QString &what, const QString &fifos)
    {
        const QStringList paths = fifos.split(',');
        figure = what;
        control = paths.size() == 2 ? std::fopen(qPrintable(paths[0]), "w") : nullptr;
        ack = control ? std::fopen(qPrintable(paths[1]), "r") : nullptr;
        if (!control || !ack) {
            std::fprintf(stderr, "--profile needs the control and ack fifos of perf record, as CTL,ACK\n");
            std::exit(2);
        }
    }
    // Tells perf and waits for its answer, so that no sample of the step falls outside the window.
    static void say(const char *command)
    {
        std::fputs(command, control);
        std::fflush(control);
        char answer[16];
        if (!std::fgets(answer, sizeof answer, ack)) control = nullptr;
    }
};

// What the operator waits for: the step, then every event it left behind (refills, repaints).
double timed(const std::function<void()> &step)
{
    const bool sampled = ProfileWindow::control && currentFigure == ProfileWindow::figure;
    if (sampled) ProfileWindow::say("enable\n");
    QElapsedTimer t;
    t.start();
    step();
    settle();
    const double ms = t.nsecsElapsed() / 1e6;
    if (sampled) ProfileWindow::say("disable\n");
    return ms;
}

void finishDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w, 1000);
}

void closeScreen(QWidget *w)
{
    if (auto *f = qobject_cast<FormBase *>(w)) f->unload();
    finishDeletes();
}

QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

// A key to the control that has the focus, as the keyboard sends it.
void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier, QWidget *fallback = nullptr)
{
    QWidget *w = QApplication::focusWidget();
    QTest::keyClick(w ? w : fallback, Qt::Key(k), m);
}
void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Warns once per place when the focus is not where the operator's next key expects it.
bool expectFocus(const char *name)
{
    if (focusName() == QLatin1String(name)) return true;
    std::fprintf(stderr, "  (focus in %s where %s was expected)\n", qPrintable(focusName()), name);
    return false;
}

// Per figure, the eight uses that weigh most, one line each.
template <class Use, class Weight, class Line>
void printMostByFigure(const std::map<QString, std::map<QString, Use>> &byFigure, Weight weight, Line line)
{
    for (const auto &[what, uses] : byFigure) {
        std::vector<std::pair<QString, Use>> list(uses.begin(), uses.end());
        std::sort(list.begin(), list.end(),
                  [&](const auto &a, const auto &b) { return weight(a.second) > weight(b.second); });
        std::printf("  %s\n", qPrintable(what));
        for (size_t i = 0; i < list.size() && i < 8; ++i)
            line(what, list[i].first, list[i].second);
    }
}

// With --trace: every statement of the program's connection that takes 1 ms or more, summed under the
// figure being timed, so the report shows where each figure's time goes.
struct SqlTrace {
    static inline bool on = false;
    struct Use {
        double ms = 0;
        int times = 0;
    };
    static inline std::map<QString, std::map<QString, Use>> byPhase;

    static int profile(unsigned type, void *, void *p, void *x)
    {
        if (type != SQLITE_TRACE_PROFILE || currentFigure.isEmpty()) return 0;
        const double ms = double(*static_cast<sqlite3_int64 *>(x)) / 1e6;
        if (ms < 1) return 0;
        QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).simplified();
        if (sql.size() > 110) sql = sql.left(107) + "...";
        Use &u = byPhase[currentFigure][sql];
        u.ms += ms;
        ++u.times;
        return 0;
    }
    static void install()
    {
        if (!on) return;
        if (sqlite3 *h = Sql::handleOf()) sqlite3_trace_v2(h, SQLITE_TRACE_PROFILE, profile, nullptr);
    }
    static void print()
    {
        if (!on) return;
        std::printf("\nStatements of 1 ms or more, by figure (total ms over all runs, times run):\n");
        printMostByFigure(
            byPhase, [](const Use &u) { return u.ms; },
            [](const QString &, const QString &sql, const Use &u) {
                std::printf("    %9.1f ms %5dx  %s\n", u.ms, u.times, qPrintable(sql));
            });
    }
};

// With --paints: the widgets each figure repaints (class, object name, times, pixels), to see what a key
// redraws beyond the boxes it changed.
class PaintCount : public QObject
{
  public:
    static inline bool on = false;
    struct Use {
        int times = 0;
        qint64 pixels = 0;
    };
    static inline std::map<QString, std::map<QString, Use>> byPhase;
    static inline std::map<QString, int> keys;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !currentFigure.isEmpty()) {
            auto *w = qobject_cast<QWidget *>(o);
            QString name = QString::fromLatin1(o->metaObject()->className()) + ":" + o->objectName();
            if (w && o->objectName().isEmpty() && w->parentWidget())
                name += " in " + w->parentWidget()->objectName();
            const QRect r = static_cast<QPaintEvent *>(e)->rect();
            Use &u = byPhase[currentFigure][name];
            ++u.times;
            u.pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
    static void print()
    {
        if (!on) return;
        std::printf("\nWidgets repainted, by figure (times and pixels per key, the 8 most):\n");
        printMostByFigure(
            byPhase, [](const Use &u) { return u.pixels; },
            [](const QString &what, const QString &widget, const Use &u) {
                const double n = std::max(1, keys[what]);
                std::printf("    %7.1f x %9.0f px  %s\n", u.times / n, u.pixels / n, qPrintable(widget));
            });
    }
};

struct Options {
    QString shop = QStringLiteral("busy");
    int runs = 5;
    bool trace = false;
    QStringList only;
    bool wants(const char *part) const { return only.isEmpty() || only.contains(QLatin1String(part)); }
};

Options parse(const QStringList &args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--shop" && i + 1 < args.size())
            o.shop = args[++i];
        else if (args[i] == "--runs" && i + 1 < args.size())
            o.runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--only" && i + 1 < args.size())
            o.only = args[++i].split(',');
        else if (args[i] == "--trace")
            o.trace = true;
        else if (args[i] == "--paints")
            PaintCount::on = true;
        else if (args[i] == "--profile" && i + 2 < args.size()) {
            ProfileWindow::open(args[i + 1], args[i + 2]);
            i += 2;
        } else {
            std::fprintf(stderr, "usage: bench_busy [--shop busy|small] [--runs N] [--only "
                                 "copy,sale,purchase,wholesale,master] [--trace] "
                                 "[--paints] [--profile FIGURE CTL,ACK]\n");
            std::exit(2);
        }
    }
    return o;
}

// Removes a file of the shop's size and waits for the disk to settle, so that the next figure does not wait
// behind its freeing.
void removeAndSettle(const QString &path)
{
    QFile::remove(path);
    ::sync();
    QThread::msleep(2000);
}

// Before each case the bench writes or frees files of the shop's size (the `cp` + fsync beside the case
// before and its removal, then last month's copy and the spare written, or both removed: 1.4-4.2 GB), which
// a first start of a day never follows, and the disk goes on with that work for seconds after the sync has
// returned (cold saves over 100 ms in 4 runs of 6 left a second or two, none in 7 runs left 20 s:
// bench/README.md). So the disk is left QuietSeconds (KORVANE_BENCH_QUIET to change), then a 4 KiB write and
// its fdatasync in `folder` every 50 ms until twenty in a row took under 10 ms each, for at most 30 s more.
// The time it took, in ms.
constexpr int QuietSeconds = 20;
double settleDisk(const QString &folder)
{
    QElapsedTimer t;
    t.start();
    const int quietSeconds = qEnvironmentVariableIsSet("KORVANE_BENCH_QUIET")
                                 ? qEnvironmentVariableIntValue("KORVANE_BENCH_QUIET")
                                 : QuietSeconds;
    QThread::msleep(1000UL * ulong(std::max(0, quietSeconds)));
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".bench-settle")));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const std::vector<char> page(4096, 'x');
    QElapsedTimer probing;
    probing.start();
    for (int quiet = 0; quiet < 20 && probing.elapsed() < 30000;) {
        QThread::msleep(50);
        QElapsedTimer one;
        one.start();
        if (::pwrite(fd, page.data(), page.size(), 0) != ssize_t(page.size())) break;
        ::fdatasync(fd);
        quiet = one.nsecsElapsed() < 10'000'000 ? quiet + 1 : 0;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return t.nsecsElapsed() / 1e6;
}

// `cp` of the database file beside it and fsync of the copy: the floor for any copy of the file.
double copyAndSync(const QString &from, const QString &to)
{
    QElapsedTimer t;
    t.start();
    QProcess::execute(QStringLiteral("cp"), {from, to});
    const int fd = ::open(QFile::encodeName(to).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    const double ms = t.nsecsElapsed() / 1e6;
    removeAndSettle(to);
    return ms;
}

// Drops the file's pages from the page cache (written to the disk first), so that the next read comes from
// the disk, as at the first start of a day. Done by child processes: a descriptor of the shop's file opened
// and closed in this process would drop the locks its SQLite connection holds on the file.
void dropFromCache(const QString &path)
{
    QProcess::execute(QStringLiteral("sync"), {path});
    QProcess::execute(QStringLiteral("dd"), {QStringLiteral("if=") + path, QStringLiteral("iflag=nocache"),
                                             QStringLiteral("count=0"), QStringLiteral("status=none")});
}

// How much of the file is in the page cache, in per cent (mincore over a map of the file, in a child process
// for the same reason: `fincore` of util-linux). -1 when it cannot be told.
int cachedPercent(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("fincore"), {QStringLiteral("-nbo"), QStringLiteral("RES,SIZE"), path});
    if (!p.waitForFinished(10000)) return -1;
    const QStringList f = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(' ');
    if (f.size() < 2 || f[1].toDouble() <= 0) return -1;
    return int(100 * f[0].toDouble() / f[1].toDouble());
}

// The safety copy's time taken apart (with --trace), the median of three runs of each: the day's copy
// (without its check, which runs later) against `cp` + fsync, both with the file in the page cache and
// both read from the disk; the check alone; and the other ways of copying that were measured.
void copyStudy(const QString &db)
{
    const QString to = db + QStringLiteral(".study");
    const QByteArray src = QFile::encodeName(db), dst = QFile::encodeName(to);
    auto fsyncFile = [&] {
        const int fd = ::open(dst.constData(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    };
    auto backup = [&](bool quick) {
        QFile::remove(to);
        QElapsedTimer t;
        t.start();
        sqlite3 *from = nullptr, *into = nullptr;
        sqlite3_open_v2(src.constData(), &from, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open_v2(dst.constData(), &into, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (quick) {
            sqlite3_exec(into, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
            sqlite3_exec(into, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        }
        sqlite3_backup *b = sqlite3_backup_init(into, "main", from, "main");
        while (sqlite3_backup_step(b, -1) == SQLITE_OK) {
        }
        sqlite3_backup_finish(b);
        sqlite3_close_v2(into);
        sqlite3_close_v2(from);
        if (quick) fsyncFile();
        return t.nsecsElapsed() / 1e6;
    };
    auto vacuumInto = [&] {
        QFile::remove(to);
        QElapsedTimer t;
        t.start();
        sqlite3 *from = nullptr;
        sqlite3_open_v2(src.constData(), &from, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(from, "VACUUM INTO ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, dst.constData(), -1, SQLITE_STATIC);
        sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_close_v2(from);
        return t.nsecsElapsed() / 1e6;
    };
    auto med3 = [](const std::function<double()> &fn) {
        double v[3] = {fn(), fn(), fn()};
        std::sort(v, v + 3);
        return v[1];
    };
    // Each timed on a quiet disk, as the copy made at a first start of a day: the copy or `cp` before it
    // wrote as much as it will.
    const QString folder = QFileInfo(db).absolutePath();
    auto signInCopy = [&](bool cold) {
        if (cold) dropFromCache(db);
        settleDisk(folder);
        QElapsedTimer t;
        t.start();
        const QString made = DatabaseCopy::copyBeside(db, to);
        const double ms = t.nsecsElapsed() / 1e6;
        const DatabaseCopy::Figures copied = DatabaseCopy::lastCopyFigures();
        std::printf(
            "    the day's copy %s: %.0f ms, %.0f of %.0f MB copied in the kernel, %d pieces synced one "
            "by one\n",
            cold ? "from the disk" : "cached", ms, copied.copiedInKernel / 1e6, copied.bytes / 1e6,
            copied.slowPieces);
        QFile::remove(to);
        QFile::rename(made, to);
        return ms;
    };
    auto cpSync = [&](bool cold) {
        if (cold) dropFromCache(db);
        settleDisk(folder);
        const double ms = copyAndSync(db, to);
        std::printf("    cp + fsync %s: %.0f ms\n", cold ? "from the disk" : "cached", ms);
        return ms;
    };
    auto checkAlone = [&] {
        sqlite3 *c = nullptr;
        QElapsedTimer t;
        t.start();
        sqlite3_open_v2(dst.constData(), &c, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(c, "PRAGMA quick_check(5)", nullptr, nullptr, nullptr);
        sqlite3_close_v2(c);
        return t.nsecsElapsed() / 1e6;
    };
    std::printf("\nSafety copy taken apart (median of 3, ms):\n");
    std::printf("  the day's copy, file in the page cache: %.0f\n", med3([&] { return signInCopy(false); }));
    std::printf("  cp + fsync, file in the page cache: %.0f\n", med3([&] { return cpSync(false); }));
    std::printf("  the day's copy, file read from the disk: %.0f\n", med3([&] { return signInCopy(true); }));
    std::printf("  cp + fsync, file read from the disk: %.0f\n", med3([&] { return cpSync(true); }));
    signInCopy(false);
    std::printf("  the copy's check alone (quick_check, after the main window is up): %.0f\n",
                med3(checkAlone));
    std::printf("  online backup, new file with default settings (the fallback when the log is held): %.0f\n",
                med3([&] { return backup(false); }));
    std::printf("  online backup, new file without journal or syncs, one fsync at the end: %.0f\n",
                med3([&] { return backup(true); }));
    std::printf("  VACUUM INTO: %.0f\n", med3(vacuumInto));
    QFile::remove(to);
}

// The toolkit's own floor under every counter key: a plain window of line edits, no program code and no
// database, where Enter moves the focus to the next box (as the bill screens do) and a letter is typed into
// a box. Whatever a screen takes beyond these is the program's work around its statement.
class FloorForm : public QWidget
{
  public:
    FloorForm()
    {
        setObjectName(QStringLiteral("benchFloor"));
        resize(1024, 700);
        auto *grid = new QGridLayout(this);
        for (int i = 0; i < 24; ++i) {
            auto *box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("box%1").arg(i));
            grid->addWidget(new QLabel(QStringLiteral("Box %1").arg(i), this), i % 12, (i / 12) * 2);
            grid->addWidget(box, i % 12, (i / 12) * 2 + 1);
            boxes.push_back(box);
        }
    }
    std::vector<QLineEdit *> boxes;

  protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            focusNextChild();
        else
            QWidget::keyPressEvent(e);
    }
};

class Bench
{
  public:
    Bench(const Options &o, const QString &dataDir) : opt(o), dir(dataDir) {}
    void signIn();
    void checkedCopy(const QString &first);
    void billsDuringCopy();
    void toolkitFloor();
    void retailSale();
    void purchase();
    void wholesale();
    void itemMaster();
    Figures figures;
    int batchListsChecked = 0, batchListsDiffering = 0;
    MsgRecorder *messages = nullptr;
    // Every timed save, by figure: how many were timed and how many of them were refused.
    void printSaves() const;

  private:
    // A timed save is watched from just before its key to just after it: one that stored no line, or said
    // anything but "Entry Saved.", was refused, and its figure times the refusal. It is printed at once and
    // counted under its figure.
    struct SaveWatch {
        size_t boxes = 0;
        qint64 lastLine = 0;
    };
    SaveWatch watchSave();
    void checkSave(const QString &what, const SaveWatch &watch);
    struct SaveCount {
        int timed = 0, refused = 0;
    };
    std::map<QString, SaveCount> saves;
    std::vector<QString> saveOrder;
    // The messages and questions a line brought up on its way through the boxes, before its save (the
    // recorder answers each as Enter would), by text: how many times.
    size_t lineStart() const { return messages ? messages->boxes.size() : 0; }
    void noteSaidOnTheWay(size_t from);
    std::map<QString, int> saidOnTheWay;
    // Times one step of the operator's (see timed()) under its figure's name, its statements traced under it.
    double measure(const QString &what, const std::function<void()> &step);
    bool oneBill(QWidget *f, const QStringList &items, int bill, const QString &during = {});
    // A key of a bill typed during the copy that took over 50 ms: printed with what the copy was doing.
    void slowKey(const QString &what, double ms);
    QElapsedTimer sinceWindow;
    SafetyCopyCheck *copyCheck = nullptr;
    const Options &opt;
    QString dir;
    Bare bare{QDir(dir).filePath(QStringLiteral("korvane.db"))};
};

void Bench::signIn()
{
    const QString db = QDir(dir).filePath(QStringLiteral("korvane.db"));
    for (int run = 0; run <= opt.runs; ++run) {
        // The sign-in screen's load looks at the file; the day's copy is made after the sign-in.
        QWidget *login = nullptr;
        const QString first = run == 0 ? QStringLiteral(" (first)") : QString();
        measure("sign-in: window open" + first, [&] { login = frmLoginp::instance(); });
        activate(login);
        auto *password = login->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
        password->setFocus();
        measure("sign-in: OK to main window" + first, [&] { QTest::keyClick(password, Qt::Key_Return); });
        if (!MainWindow::existing() || !MainWindow::existing()->isVisible()) {
            std::fprintf(stderr, "sign-in did not reach the main window\n");
            std::exit(1);
        }
        checkedCopy(first);
        figures.noteMemory(run == 0 ? QStringLiteral("after the first sign-in")
                                    : QStringLiteral("after a sign-in"));
        if (run == 0) SqlTrace::install();
        // The floor beside the copy as the copy found the file: the first of a day read from the disk.
        if (run == 0) dropFromCache(db);
        figures.bare("sign-in: safety copy on its thread" + first,
                     copyAndSync(db, db + QStringLiteral(".cp")));
        figures.bare("sign-in: OK to main window", bare.signIn());
        if (run < opt.runs) {
            MainWindow::unload();
            finishDeletes();
        }
    }
    // The main window stays open under the screens, as at the counter.
    activate(MainWindow::existing());
    // The password check alone at the earlier cost (64 MiB, the shop's older hashes until their next
    // sign-in) and at today's (19 MiB), medians of five.
    char heavy[crypto_pwhash_STRBYTES], light[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(heavy, "KESTO", 5, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0 &&
        crypto_pwhash_str(light, "KESTO", 5, Passwords::OpsLimit, Passwords::MemLimit) == 0) {
        const auto check = [](const char *stored) {
            std::vector<double> ms;
            for (int i = 0; i < 5; ++i) {
                QElapsedTimer t;
                t.start();
                if (crypto_pwhash_str_verify(stored, "KESTO", 5) != 0)
                    std::fprintf(stderr, "the password did not verify\n");
                ms.push_back(t.nsecsElapsed() / 1e6);
            }
            std::sort(ms.begin(), ms.end());
            return ms[2];
        };
        std::printf("password check alone: %.0f ms at 64 MiB (earlier hashes), %.0f ms at 19 MiB (today's)\n",
                    check(heavy), check(light));
    }
}

// The day's copy is made and checked on a thread of its own once the main window is up: the time from the
// main window to the check's end, the copy and the check each (as the thread timed them), and keys typed into
// a box meanwhile (each a figure of its own: none may wait for the copy). The bare figure beside the check
// is SQLite's quick check of the kept copy alone; beside the copy, `cp` + fsync of the file.
void Bench::checkedCopy(const QString &first)
{
    SafetyCopyCheck *check = SafetyCopyCheck::current();
    if (!check || !check->running()) {
        std::fprintf(stderr, "no check of the day's copy after the sign-in\n");
        return;
    }
    QElapsedTimer t;
    t.start();
    bool done = false;
    SafetyCopyCheck::Outcome outcome = SafetyCopyCheck::Outcome::NotChecked;
    QObject::connect(check, &SafetyCopyCheck::finished, check, [&](SafetyCopyCheck::Outcome o) {
        done = true;
        outcome = o;
    });
    QLineEdit box;
    box.setObjectName(QStringLiteral("benchTyping"));
    box.resize(400, 30);
    activate(&box);
    for (int typed = 0; !done; ++typed) {
        const double ms = measure(QStringLiteral("a key typed while the copy is made and checked"),
                                  [&] { QTest::keyClick(&box, Qt::Key(Qt::Key_A + typed % 26)); });
        if (ms > 50)
            std::printf("slow key: %.0f ms, %.0f ms after the main window (copy %s)\n", ms,
                        t.nsecsElapsed() / 1e6, check->copyMs() < 0 ? "running" : "done");
        QTest::qWait(25); // the operator's pace; the check's end is handled in here too
    }
    figures.add("sign-in: the copy and its check, main window up to their end" + first,
                t.nsecsElapsed() / 1e6);
    figures.add("sign-in: safety copy on its thread" + first, check->copyMs());
    figures.add(QStringLiteral("sign-in: the copy's check on its thread"), check->checkMs());
    if (outcome != SafetyCopyCheck::Outcome::Kept) {
        std::fprintf(stderr, "the day's copy was not kept\n");
        return;
    }
    const QByteArray kept =
        QFile::encodeName(QDir(SafetyCopy::folder()).filePath(SafetyCopy::fileName(QDate::currentDate())));
    sqlite3 *c = nullptr;
    QElapsedTimer bareCheck;
    bareCheck.start();
    sqlite3_open_v2(kept.constData(), &c, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(c, "PRAGMA quick_check(5)", nullptr, nullptr, nullptr);
    sqlite3_close_v2(c);
    figures.bare(QStringLiteral("sign-in: the copy's check on its thread"), bareCheck.nsecsElapsed() / 1e6);
}

// A real bill typed key by key into the retail counter from the sign-in of a first start of a day, while the
// day's copy is made, checked and put in place on its thread: with the file in the page cache and read from
// the disk, each with no copy of the day's name and with last month's copy of that name there (replaced).
// Bills follow one another at the operator's pace until the copy is handled. Beside the copy: `cp` + fsync
// of the same file in the same state, in the same run.
void Bench::billsDuringCopy()
{
    const QString db = QDir(dir).filePath(QStringLiteral("korvane.db"));
    const QString target = QDir(SafetyCopy::folder()).filePath(SafetyCopy::fileName(QDate::currentDate()));
    const QStringList items = bare.popularItems(400);
    MdlKorvane::EntryMode = QStringLiteral("P");
    // The folder's spare space, which a copy is written over (the space of the copy replaced last).
    const QString spare = DatabaseCopy::spareFile(SafetyCopy::folder());
    struct Case {
        bool cold, older;
        const char *name;
    };
    const Case cases[] = {{false, false, "cached, first copy of the name"},
                          {false, true, "cached, last month's copy replaced"},
                          {true, false, "cold, first copy of the name"},
                          {true, true, "cold, last month's copy replaced"}};
    int bill = 1000;
    for (int run = 0; run < std::max(1, opt.runs / 3); ++run)
        for (const Case &c : cases) {
            const QString during = QStringLiteral("during the copy, %1: ").arg(QLatin1String(c.name));
            if (MainWindow::existing()) {
                MainWindow::unload();
                finishDeletes();
            }
            // The first copy of a name: nothing of that name, nor the space of an earlier copy. Last month's
            // copy of the same name: a file of the shop's size, written and on the disk, and the space of the
            // copy replaced the day before.
            if (!c.older) {
                if (QFileInfo::exists(target)) removeAndSettle(target);
                if (QFileInfo::exists(spare)) removeAndSettle(spare);
            } else {
                for (const QString &file : {target, spare})
                    if (!QFileInfo::exists(file)) QProcess::execute(QStringLiteral("cp"), {db, file});
                ::sync();
            }
            if (c.cold) dropFromCache(db);
            const double settled = settleDisk(dir);
            std::printf(
                "%s the file %d %% in the page cache, a spare to write over: %s, the disk quiet after "
                "%.1f s, load %s\n",
                qPrintable(during), cachedPercent(db), QFileInfo::exists(spare) ? "yes" : "no",
                settled / 1000, qPrintable(loadAverage()));
            QWidget *login = frmLoginp::instance();
            activate(login);
            auto *password = login->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
            password->setFocus();
            measure(during + "sign-in: OK to main window",
                    [&] { QTest::keyClick(password, Qt::Key_Return); });
            sinceWindow.start();
            copyCheck = SafetyCopyCheck::current();
            if (!copyCheck || !copyCheck->running()) {
                std::fprintf(stderr, "no copy of the day after the sign-in\n");
                return;
            }
            bool done = false;
            SafetyCopyCheck::Outcome outcome = SafetyCopyCheck::Outcome::NotChecked;
            QObject::connect(copyCheck, &SafetyCopyCheck::finished, copyCheck,
                             [&](SafetyCopyCheck::Outcome o) {
                                 done = true;
                                 outcome = o;
                             });
            activate(MainWindow::existing());
            MdlKorvane::EntryMode = QStringLiteral("P"); // the sign-in sets it again
            QWidget *f = nullptr;
            measure(during + "retail sale screen: opening", [&] {
                Screens::open(QStringLiteral("frmretailsale_1"), OpenArgs{QStringLiteral("Sale Entry")});
                f = topLevel(QStringLiteral("frmretailsale_1"));
                if (f) activate(f);
            });
            // Opened a second time, as the counter bench types its bills: F2 on the screen's first opening
            // after this sign-in left the focus on a button, not in the date box (not looked into further).
            if (f) {
                closeScreen(f);
                Screens::open(QStringLiteral("frmretailsale_1"), OpenArgs{QStringLiteral("Sale Entry")});
                f = topLevel(QStringLiteral("frmretailsale_1"));
                if (f) activate(f);
            }
            if (!f) {
                std::fprintf(stderr, "the retail sale screen did not open\n");
                return;
            }
            int bills = 0;
            while (!done && oneBill(f, items, bill++, during))
                ++bills;
            while (!done)
                QTest::qWait(20);
            // The disk's own pace in the same minute: the bare saves typed beside the bill's saves during
            // the copy, then as many with nothing else writing, just after it.
            std::vector<double> beside = figures.bareOf(during + "line save (More, Y)");
            for (const double ms : figures.bareOf(during + "finish of a 10-line bill"))
                beside.push_back(ms);
            std::vector<double> alone;
            const QString lone = items.value(0);
            const QString loneBatch = bare.batchNumbers(lone).value(0);
            for (size_t i = 0; i < std::max<size_t>(beside.size(), 20); ++i) {
                QTest::qWait(OperatorPaceMs * 5);
                alone.push_back(bare.saveLine(lone, loneBatch, i % 10 == 9));
            }
            const auto worstOf = [](const std::vector<double> &v) {
                return v.empty() ? -1.0 : *std::max_element(v.begin(), v.end());
            };
            std::printf(
                "%s the bare save of a line (own connection, same commit): worst %.1f ms of %d beside "
                "the bill's saves during the copy; worst %.1f ms of %d with no copy running, just "
                "after\n",
                qPrintable(during), worstOf(beside), int(beside.size()), worstOf(alone), int(alone.size()));
            figures.add(during + "the copy on its thread", copyCheck->copyMs());
            figures.add(during + "its check on its thread", copyCheck->checkMs());
            figures.add(during + "sign-in to the copy put in place", sinceWindow.nsecsElapsed() / 1e6);
            const DatabaseCopy::Figures copied = DatabaseCopy::lastCopyFigures();
            std::printf("%s %d bills typed; the counter's pages (%.0f MB) read in %.0f ms, then copy %.0f "
                        "ms (%.0f of %.0f MB copied in the kernel, %d pieces synced one by one), check %.0f "
                        "ms, the copy %s\n",
                        qPrintable(during), bills, CounterPages::lastReadBytes() / 1e6,
                        CounterPages::lastReadMs(), copyCheck->copyMs(), copied.copiedInKernel / 1e6,
                        copied.bytes / 1e6, copied.slowPieces, copyCheck->checkMs(),
                        outcome == SafetyCopyCheck::Outcome::Kept ? "kept" : "NOT kept");
            copyCheck = nullptr;
            closeScreen(f);
            if (c.cold) dropFromCache(db);
            figures.bare(during + "the copy on its thread", copyAndSync(db, db + QStringLiteral(".cp")));
        }
    if (!MainWindow::existing()) {
        QWidget *login = frmLoginp::instance();
        activate(login);
        auto *password = login->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
        password->setFocus();
        QTest::keyClick(password, Qt::Key_Return);
    }
    // The main window stays open under the screens, as at the counter.
    activate(MainWindow::existing());
}

void Bench::slowKey(const QString &what, double ms)
{
    const char *doing = !copyCheck                 ? "handled"
                        : copyCheck->copyMs() < 0  ? "copying"
                        : copyCheck->checkMs() < 0 ? "checking"
                                                   : "putting in place";
    std::printf("  slow key: %s %.0f ms, %.0f ms after the main window (the copy %s)\n", qPrintable(what), ms,
                sinceWindow.nsecsElapsed() / 1e6, doing);
}

Bench::SaveWatch Bench::watchSave()
{
    return {messages ? messages->boxes.size() : 0, bare.lastLine()};
}

void Bench::checkSave(const QString &what, const SaveWatch &watch)
{
    if (!saves.count(what)) saveOrder.push_back(what);
    SaveCount &count = saves[what];
    ++count.timed;
    QStringList said;
    if (messages)
        for (size_t i = watch.boxes; i < messages->boxes.size(); ++i)
            if (messages->boxes[i].text != QLatin1String("Entry Saved.")) said << messages->boxes[i].text;
    const bool stored = bare.lastLine() > watch.lastLine;
    if (stored && said.isEmpty()) return;
    ++count.refused;
    std::printf("SAVE REFUSED: %s: %s%s%s\n", qPrintable(what),
                stored ? "the line was stored, but the screen said: " : "no line stored",
                !stored && !said.isEmpty() ? "; the screen said: " : "",
                qPrintable(said.join(QStringLiteral(" / "))));
    std::fflush(stdout);
}

void Bench::noteSaidOnTheWay(size_t from)
{
    if (!messages) return;
    for (size_t i = from; i < messages->boxes.size(); ++i)
        ++saidOnTheWay[messages->boxes[i].text];
}

void Bench::printSaves() const
{
    for (const auto &[text, times] : saidOnTheWay)
        std::printf("said %d times on the way through a line's boxes (answered as Enter answers it): %s\n",
                    times, qPrintable(text));
    if (saveOrder.empty()) return;
    std::printf("\n| timed save | saves | refused |\n|---|---|---|\n");
    int refused = 0;
    for (const QString &what : saveOrder) {
        const SaveCount &c = saves.at(what);
        refused += c.refused;
        std::printf("| %s | %d | %d |\n", qPrintable(what), c.timed, c.refused);
    }
    if (refused > 0)
        std::printf("SAVES REFUSED: %d; the figures of those saves time a refusal, not a save\n", refused);
    else
        std::printf("every timed save stored its line\n");
}

double Bench::measure(const QString &what, const std::function<void()> &step)
{
    currentFigure = what;
    ++PaintCount::keys[what];
    const double ms = timed(step);
    currentFigure.clear();
    figures.add(what, ms);
    return ms;
}

void Bench::toolkitFloor()
{
    FloorForm form;
    activate(&form);
    const int times = 60;
    for (int i = 0; i < times; ++i) {
        QLineEdit *box = form.boxes[size_t(i) % form.boxes.size()];
        box->setFocus();
        settle();
        measure("toolkit floor: a letter typed into a box", [&] { QTest::keyClick(box, 'P'); });
        measure("toolkit floor: Enter to the next box", [&] { QTest::keyClick(box, Qt::Key_Return); });
    }
}

void Bench::retailSale()
{
    MdlKorvane::EntryMode = QStringLiteral("P");
    QWidget *f = nullptr;
    for (int run = 0; run <= opt.runs; ++run) {
        const QString what = run == 0 ? QStringLiteral("retail sale screen: first opening")
                                      : QStringLiteral("retail sale screen: opening again");
        measure(what, [&] {
            Screens::open(QStringLiteral("frmretailsale_1"), OpenArgs{QStringLiteral("Sale Entry")});
            f = topLevel(QStringLiteral("frmretailsale_1"));
            if (f) activate(f);
        });
        if (!f) {
            std::fprintf(stderr, "the retail sale screen did not open\n");
            return;
        }
        figures.bare(what, bare.itemList());
        if (run < opt.runs) closeScreen(f);
    }

    const QStringList items = bare.popularItems(400);
    const int bills = std::max(3, opt.runs * 2);
    for (int b = 0; b < bills; ++b)
        oneBill(f, items, b);

    // The bill search (F6), then the newest bill picked from it with a double click.
    auto *search = f->findChild<FlexGrid *>(QStringLiteral("VsSearch"));
    for (int run = 0; run < std::max(3, opt.runs); ++run) {
        measure("bill search open (F6)", [&] { key(Qt::Key_F6, Qt::NoModifier, f); });
        figures.bare("bill search open (F6)", bare.recentBills());
        if (!search || search->rowCount() == 0 || !search->isVisible()) {
            std::fprintf(stderr, "  (the bill search list did not show)\n");
            break;
        }
        const int row = search->rowCount() - 1;
        search->scrollToItem(search->item(row, 1));
        settle();
        const QPoint at = search->visualItemRect(search->item(row, 1)).center();
        const QString billNo = search->item(row, 1)->text();
        QTest::mouseClick(search->viewport(), Qt::LeftButton, {}, at);
        measure("bill reload from the search",
                [&] { QTest::mouseDClick(search->viewport(), Qt::LeftButton, {}, at); });
        figures.bare("bill reload from the search", bare.billLines(billNo));
    }
    closeScreen(f);
}

// One bill of ten lines keyed in as at the counter: F2, the header, then each line from the search box. With
// `during` (a bill typed while the day's copy is made), every key is timed at the operator's pace under
// figures named after it, the keys without a figure of their own too, and only the saves have bare figures.
bool Bench::oneBill(QWidget *f, const QStringList &items, int bill, const QString &during)
{
    const bool copying = !during.isEmpty();
    const auto timedKey = [&](const QString &what, const std::function<void()> &step) {
        if (copying) QTest::qWait(OperatorPaceMs);
        const double ms = measure(copying ? during + what : what, step);
        if (copying && ms > 50) slowKey(what, ms);
    };
    const auto bareOf = [&](const QString &what, const std::function<double()> &statement) {
        if (!copying) figures.bare(what, statement());
    };
    const QString other = QStringLiteral("every other key (Enter through the boxes, the header's letters)");
    const auto plainKey = [&](int k) {
        if (copying)
            timedKey(other, [&] { key(k); });
        else
            key(k);
    };
    const auto plainText = [&](const QString &text) {
        if (!copying) return type(text);
        for (const QChar c : text)
            timedKey(other, [&] { QTest::keyClicks(QApplication::focusWidget(), QString(c)); });
    };
    // F2 to the screen: after a new sign-in the focus may still be in another window.
    QWidget *inScreen = QApplication::focusWidget();
    if (!inScreen || inScreen->window() != f->window()) inScreen = f;
    timedKey("next bill number (F2)", [&] { QTest::keyClick(inScreen, Qt::Key_F2); });
    bareOf("next bill number (F2)", [&] { return bare.nextBillNo(); });
    if (!expectFocus("Txtdt")) return false;
    plainKey(Qt::Key_Return); // date
    plainKey(Qt::Key_Return); // Cash
    plainText(bill % 2 ? QStringLiteral("Self") : QStringLiteral("DR RAVI RAO 7"));
    plainKey(Qt::Key_Return);
    plainText(bill % 3 ? QStringLiteral("CASH") : QStringLiteral("ANITA SHARMA 12"));
    plainKey(Qt::Key_Return);
    plainKey(Qt::Key_Return); // barcode
    auto *itemList = f->findChild<DataCombo *>(QStringLiteral("Dc3Item"));
    auto *batchList = f->findChild<DataCombo *>(QStringLiteral("DcBatchNo"));
    for (int line = 0; line < 10; ++line) {
        const QString item = items[(bill * 10 + line) * 7 % items.size()];
        const size_t said = lineStart();
        if (!expectFocus("TxtSaltName")) return false;
        // Four letters typed, each one refilling the item list.
        const QString typed = item.left(4);
        for (int i = 0; i < typed.size(); ++i) {
            timedKey("item search per keystroke",
                     [&] { QTest::keyClick(QApplication::focusWidget(), typed[i].toLatin1()); });
            bareOf("item search per keystroke", [&] { return bare.itemSearch(typed.left(i + 1)); });
        }
        plainKey(Qt::Key_Return);
        if (!expectFocus("Dc3Item")) return false;
        // The operator moves down the list to the medicine.
        if (itemList)
            for (int r = 0; r < itemList->listCount(); ++r)
                if (itemList->listBound(r) == item) {
                    itemList->setSelectedRow(r);
                    break;
                }
        timedKey("pick item (batches with stock, item stock)", [&] { key(Qt::Key_Return); });
        bareOf("pick item (batches with stock, item stock)", [&] { return bare.pickItem(item); });
        // The bare statement must give the batches the screen lists.
        if (batchList && !copying) {
            QStringList shown;
            for (int r = 0; r < batchList->listCount(); ++r)
                shown << batchList->listBound(r);
            shown.sort(Qt::CaseInsensitive);
            QStringList bareList = bare.batchNumbers(item);
            bareList.sort(Qt::CaseInsensitive);
            ++batchListsChecked;
            if (shown != bareList) {
                ++batchListsDiffering;
                std::fprintf(stderr, "  (%s: the screen lists %lld batches, the bare statement %lld)\n",
                             qPrintable(item), qint64(shown.size()), qint64(bareList.size()));
            }
        }
        if (!expectFocus("TxtDisc_per")) return false;
        plainKey(Qt::Key_Return);
        plainKey(Qt::Key_Return);
        if (!expectFocus("DcBatchNo")) return false;
        QString batch;
        if (batchList && batchList->listCount() > 0) {
            batchList->setSelectedRow(0);
            batch = batchList->listBound(0);
        }
        timedKey("pick batch", [&] { key(Qt::Key_Return); });
        bareOf("pick batch", [&] { return bare.pickBatch(item, batch); });
        if (focusName() == QLatin1String("TxtExpMthYear")) plainKey(Qt::Key_Return);
        if (!expectFocus("txtqty")) return false;
        plainText(QStringLiteral("1"));
        timedKey("quantity check", [&] { key(Qt::Key_Return); });
        bareOf("quantity check", [&] { return bare.batchStock(item, batch); });
        if (!expectFocus("TxtMrp")) return false;
        plainKey(Qt::Key_Return); // the line's sums; the More / Save box asks
        if (!expectFocus("TxtMore")) return false;
        // The saves' bare statements commit too: beside a bill typed during the copy they show the disk's
        // wait.
        const QString save =
            line < 9 ? QStringLiteral("line save (More, Y)") : QStringLiteral("finish of a 10-line bill");
        noteSaidOnTheWay(said);
        const SaveWatch watch = watchSave();
        timedKey(save, [&] { key(line < 9 ? Qt::Key_Return : Qt::Key_Escape); });
        checkSave(copying ? during + save : save, watch);
        figures.bare(copying ? during + save : save, bare.saveLine(item, batch, line == 9));
    }
    return true;
}

void Bench::purchase()
{
    MdlKorvane::EntryMode = QStringLiteral("P");
    for (int run = 0; run <= std::max(2, opt.runs / 2); ++run) {
        QWidget *f = nullptr;
        const QString what = run == 0 ? QStringLiteral("purchase screen: first opening")
                                      : QStringLiteral("purchase screen: opening again");
        measure(what, [&] {
            Screens::open(
                QStringLiteral("FrmPurchWholeSale"),
                OpenArgs{QStringLiteral("Whole Sale Purchase"), QStringLiteral("Whole Sale Purchase")});
            f = topLevel(QStringLiteral("FrmPurchWholeSale"));
            if (f) activate(f);
        });
        if (!f) {
            std::fprintf(stderr, "the purchase screen did not open\n");
            return;
        }
        figures.bare(what, bare.purchaseLists());
        closeScreen(f);
    }
}

// The wholesale screen: its opening, then bills of ten lines keyed in as the operator keys them: F2, the
// date, a buyer found by a part of the name; each line's medicine typed and picked from the list (Enter gives
// the batch list with stock), Down to the batch list's first row and Enter to take it, then Enter from box to
// box with a quantity of 1 typed (a rate only where the screen gives none), and Y in the More / Save box; the
// tenth line with Escape finishes the bill.
void Bench::wholesale()
{
    MdlKorvane::EntryMode = QStringLiteral("S");
    FrmSaleWholeSale *f = nullptr;
    for (int run = 0; run <= std::max(2, opt.runs / 2); ++run) {
        const QString what = run == 0 ? QStringLiteral("wholesale screen: first opening")
                                      : QStringLiteral("wholesale screen: opening again");
        if (f) closeScreen(f);
        measure(what, [&] {
            Screens::open(QStringLiteral("FrmSaleWholeSale"), OpenArgs{});
            f = FrmSaleWholeSale::existing();
            if (f) activate(f);
        });
        if (!f) {
            std::fprintf(stderr, "the wholesale screen did not open\n");
            return;
        }
        figures.bare(what, bare.purchaseLists());
    }
    const QStringList items = bare.popularItems(400);
    auto *more = f->FrameSave->findChild<QLineEdit *>(QStringLiteral("TxtMore"));
    if (!more) return;
    // Enter from box to box until the focus is in `name`, as the operator goes through a line's boxes.
    const auto enterTo = [&](const char *name) {
        for (int i = 0; i < 8 && focusName() != QLatin1String(name); ++i)
            key(Qt::Key_Return, Qt::NoModifier, f);
        return expectFocus(name);
    };
    const auto retype = [](QLineEdit *box, const QString &text) {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    const int bills = std::max(2, opt.runs);
    for (int b = 0; b < bills; ++b) {
        // A new bill: F2 numbers it and opens the boxes; the day typed, then a buyer of the shop's found by
        // a part of the name, the first of the list taken.
        f->Txtdt->setFocus();
        QTest::keyClick(f->Txtdt, Qt::Key_F2);
        retype(f->Txtdt, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        key(Qt::Key_Return, Qt::NoModifier, f);
        if (!expectFocus("TxtPartySearch")) return;
        retype(f->TxtPartySearch, QStringLiteral("SHARMA"));
        key(Qt::Key_Return, Qt::NoModifier, f);
        if (!expectFocus("Dc1Party")) return;
        if (f->Dc1Party->currentIndex().row() < 0) key(Qt::Key_Down);
        key(Qt::Key_Return);
        if (f->Dc1Party->text().isEmpty()) std::fprintf(stderr, "  (the wholesale bill has no buyer)\n");
        for (int line = 0; line < 10; ++line) {
            const QString item = items[(b * 10 + line) * 11 % items.size()];
            const size_t said = lineStart();
            // The medicine typed into the search box (a click into it), Enter to the list, the operator
            // moving down the list to it.
            retype(f->Text1, item);
            key(Qt::Key_Return);
            if (!expectFocus("Dc3Item")) return;
            for (int r = 0; r < f->Dc3Item->listCount(); ++r)
                if (f->Dc3Item->listBound(r) == item) {
                    f->Dc3Item->setSelectedRow(r);
                    break;
                }
            measure("wholesale: batch list (Enter in the medicine list)", [&] { key(Qt::Key_Return); });
            figures.bare("wholesale: batch list (Enter in the medicine list)", bare.pickItem(item));
            // Down chooses the batch list's first row, Enter takes it.
            if (!enterTo("DcBatchNo")) return;
            if (f->DcBatchNo->listCount() > 0) key(Qt::Key_Down);
            measure("wholesale: pick batch (Down, Enter in the batch list)", [&] { key(Qt::Key_Return); });
            const QString batch = f->txtbatch_no->text();
            figures.bare("wholesale: pick batch (Down, Enter in the batch list)",
                         bare.pickBatch(item, batch));
            if (batch.isEmpty())
                std::fprintf(stderr, "  (%s: no batch taken from the list)\n", qPrintable(item));
            if (!enterTo("txtqty")) return;
            retype(f->txtqty, QStringLiteral("1"));
            // On through the boxes to the More / Save box, the rate and the tax as the batch gives them.
            for (int i = 0; i < 8 && !f->FrameSave->isVisible(); ++i) {
                if (focusName() == QLatin1String("txtrate") && Numbers::val(f->txtrate->text()) <= 0)
                    retype(f->txtrate, QStringLiteral("10"));
                key(Qt::Key_Return, Qt::NoModifier, f);
            }
            if (!f->FrameSave->isVisible() || !expectFocus("TxtMore")) return;
            more->selectAll();
            QTest::keyClicks(more, QStringLiteral("Y"));
            const QString save = line < 9 ? QStringLiteral("wholesale: line save (More, Y)")
                                          : QStringLiteral("wholesale: finish of a 10-line bill");
            noteSaidOnTheWay(said);
            const SaveWatch watch = watchSave();
            measure(save, [&] { QTest::keyClick(more, line < 9 ? Qt::Key_Return : Qt::Key_Escape); });
            checkSave(save, watch);
            figures.bare(save, bare.saveLine(item, batch, line == 9));
            // The lists' models each letter of the name replaced, deleted as the program's event loop
            // deletes them between keys (the bench runs no event loop of its own: they would pile up,
            // 3 MB a line).
            finishDeletes();
        }
    }
    closeScreen(f);
}

void Bench::itemMaster()
{
    const int have = bare.count("item");
    if (have < 50000) bare.addMedicines(50000 - have);
    for (int run = 0; run < std::max(3, opt.runs); ++run) {
        QWidget *f = nullptr;
        measure("item master: opening (50,000 medicines)", [&] {
            Screens::open(QStringLiteral("frmitemNew"));
            f = topLevel(QStringLiteral("frmitemNew"));
            if (f) activate(f);
        });
        if (!f) {
            std::fprintf(stderr, "the item master did not open\n");
            return;
        }
        figures.bare("item master: opening (50,000 medicines)", bare.masterPage());
        auto *name = f->findChild<QLineEdit *>(QStringLiteral("txtitem_nm"));
        if (name) {
            name->setFocus();
            QTest::keyClick(name, 'D');
            settle();
            measure("item master: name emptied, listed again",
                    [&] { QTest::keyClick(name, Qt::Key_Backspace); });
            figures.bare("item master: name emptied, listed again", bare.masterPage());
        }
        closeScreen(f);
    }
}

// The offscreen platform says for every window shown that it cannot raise it; nothing else is dropped.
void quietPlatform(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(text));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatform);
    QApplication app(argc, argv);
    const Options opt = parse(QCoreApplication::arguments());
    const BusyShop shop = opt.shop == QLatin1String("small") ? BusyShop::small() : BusyShop::busy();
    const QString shops = qEnvironmentVariableIsEmpty("KORVANE_BENCH_SHOP")
                              ? QStringLiteral(KORVANE_BENCH_SHOPS)
                              : qEnvironmentVariable("KORVANE_BENCH_SHOP");
    const QString file = shop.ensureFile(shops);

    // A fresh copy of the shop for this run, on the same disk as the shop (not a memory file system).
    QTemporaryDir work(QDir(shops).filePath(QStringLiteral("run-XXXXXX")));
    QFile::copy(file, QDir(work.path()).filePath(QStringLiteral("korvane.db")));
    qputenv("KORVANE_HOME", work.path().toUtf8());
    qunsetenv("KORVANE_BACKUP");

    MsgRecorder msg;
    ReportRecorder reports;
    reports.writePdfs = false;
    StayingLauncher launcher;
    ProgramLauncher::setCurrent(&launcher);
    frmLoginp::setOnlineProbe([] { return false; });
    Trap::installUncaughtHandler();
    // Every screen and every sign-in follow-up, as main() registers them.
    registerEveryScreen();
    // The bill print after a finish is a screen of its own; the finish is timed without it.
    Screens::add(QStringLiteral("Form33"), [](const OpenArgs &) {});

    std::printf("shop: %s (%s), %d runs, %d cores, load average %s\n", qPrintable(opt.shop), qPrintable(file),
                opt.runs, QThread::idealThreadCount(), qPrintable(loadAverage()));
    std::fflush(stdout);
    SqlTrace::on = opt.trace;
    PaintCount paints;
    if (PaintCount::on) app.installEventFilter(&paints);
    if (opt.trace) {
        MdlKorvane::OpenConnection(); // the sign-in keeps a connection that is open on its file
        SqlTrace::install();
    }
    Bench bench(opt, work.path());
    bench.messages = &msg;
    bench.figures.noteMemory("start");
    // The first sign-in of a day finds the file on the disk, not in the page cache (the run's copy of the
    // shop was just written).
    dropFromCache(QDir(work.path()).filePath(QStringLiteral("korvane.db")));
    bench.signIn(); // every screen needs the signed-in operator and the main window
    bench.figures.noteMemory("after sign-in");
    if (opt.wants("copy")) bench.billsDuringCopy();
    if (opt.wants("sale")) {
        bench.toolkitFloor();
        bench.retailSale();
        bench.figures.noteMemory("after the retail sale screen");
    }
    if (opt.wants("purchase")) {
        bench.purchase();
        bench.figures.noteMemory("after the purchase screen");
    }
    if (opt.wants("wholesale")) {
        bench.wholesale();
        bench.figures.noteMemory("after the wholesale screen");
    }
    if (opt.wants("master")) {
        bench.itemMaster();
        bench.figures.noteMemory("after the item master");
    }
    bench.figures.print();
    bench.printSaves();
    if (bench.batchListsChecked > 0)
        std::printf("bare batch lists held against the screen's: %d of %d the same\n",
                    bench.batchListsChecked - bench.batchListsDiffering, bench.batchListsChecked);
    SqlTrace::print();
    PaintCount::print();
    if (opt.trace) copyStudy(QDir(work.path()).filePath(QStringLiteral("korvane.db")));
    std::printf("dialogs seen: %lld (last: %s)\n", qint64(msg.boxes.size()), qPrintable(msg.last()));
    MainWindow::unload();
    FormBase::unloadAll();
    finishDeletes();
    ProgramLauncher::setCurrent(nullptr);
    MdlKorvane::CloseConnection();
    return 0;
}
