/*
 * Gathers timings under the name of the figure they belong to and prints them at the end as
 * Markdown tables with a verdict on each goal. Figures::add and Figures::bare append to one row
 * per name, and Figures::print reduces each row to medians and a worst value, then asks goalOf
 * what to hold them to. Goals are found from the wording of the name, so renaming a figure can
 * change its goal. The peak memory printed is the one stored by the latest noteMemory call, so
 * that has to run before print.
 */
#include "figures.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// Takes its own copy because it sorts. An even count averages the middle two: 4, 1, 3, 2 gives (2
// + 3) / 2 = 2.5. The -1 for no runs is a marker that ms() shows as a dash.
double median(std::vector<double> v)
{
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// goalOf fills this by position, so the order of the fields matters: {0, 1.5} sets timesBare, and
// {0, 0, false, 100} sets worstUnderMs.
struct Goal {
    double underMs = 0;      // 0: no limit of its own
    double timesBare = 0;    // 0: not held against the bare figure
    bool counterKey = false; // a key at the counter: < 16 ms median, < 50 ms worst, own work < 5 ms
    double worstUnderMs = 0; // 0: no limit on the worst
};

// The goals the counter's work is held to.
Goal goalOf(const QString &what)
{
    if (what.startsWith("sign-in: safety copy on its thread")) return {0, 1.5};
    // A bill typed while the day's copy is made, checked and put in place: no key may wait for the disk.
    if (what.startsWith("during the copy")) {
        // Has to come before the wider "on its thread" test below, which would match these names
        // too and leave them without a goal.
        if (what.contains("the copy on its thread")) return {0, 1.5};
        if (what.contains("on its thread") || what.contains("put in place") || what.contains("sign-in"))
            return {};
        return {0, 0, false, 100};
    }
    return what.contains("the copy on its thread") ? Goal{0, 1.5} : Goal{0, 0, false, 100};
    if (what == "sign-in: OK to main window") return {500, 0};
    if (what == "sign-in: OK to main window (first)") return {1500, 0}; // the day's copy being checked
    if (what.startsWith("a key typed while")) return {16, 0};
    if (what.startsWith("sign-in")) return {};
    if (what.contains("screen:")) return {300, 0};
    if (what.startsWith("bill search open")) return {300, 0};
    if (what.startsWith("item master")) return {150, 0};
    if (what.startsWith("toolkit floor")) return {};
    return {16, 0, true};
}

// The table header in printAboveFloor spells these two limits out as text, so a change here needs
// the same change there.
constexpr double CounterWorstMs = 50;
constexpr double OwnWorkMs = 5;

// Fewer decimals as the figure grows: 1.234 gives 1.23, 12.34 gives 12.3 and 123.4 gives 123.
QString ms(double v)
{
    if (v < 0) return QStringLiteral("-");
    return v >= 100 ? QString::number(v, 'f', 0) : QString::number(v, 'f', v >= 10 ? 1 : 2);
}

} // namespace

void Figures::add(const QString &what, double screenMs)
{
    // Tested before rows[what] creates the row, so a name enters the print order once, at its
    // first figure, whether that came through add or bare.
    if (!rows.count(what)) order.push_back(what);
    rows[what].screen.push_back(screenMs);
}

void Figures::bare(const QString &what, double bareMs)
{
    if (!rows.count(what)) order.push_back(what);
    rows[what].bare.push_back(bareMs);
}

std::vector<double> Figures::bareOf(const QString &what) const
{
    // Looks the name up with find, so asking about an unknown one creates no row.
    const auto it = rows.find(what);
    return it == rows.end() ? std::vector<double>() : it->second.bare;
}

void Figures::noteMemory(const QString &label)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes: 102400 becomes 100 MB.
    peakMb = u.ru_maxrss / 1024.0;
    double nowMb = 0;
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> f = statm.readAll().split(' ');
        // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes make
        // 100 MB. If the file can't be read, the figure stays 0.
        if (f.size() > 1) nowMb = f[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
    }
    memory.emplace_back(
        label, QStringLiteral("peak %1 MB, in use %2 MB").arg(peakMb, 0, 'f', 0).arg(nowMb, 0, 'f', 0));
    std::printf("memory %s: %s\n", qPrintable(label), qPrintable(memory.back().second));
    std::fflush(stdout);
}

void Figures::print() const
{
    std::printf("\n| what | runs | screen median ms | screen worst ms | bare median ms | goal | met? |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const QString &what : order) {
        const Row &r = rows.at(what);
        const double screen = median(r.screen);
        // max_element on an empty list returns its end, which must not be dereferenced.
        const double worst = r.screen.empty() ? -1 : *std::max_element(r.screen.begin(), r.screen.end());
        const double bareMs = median(r.bare);
        const Goal g = goalOf(what);
        QStringList goal;
        // Each goal that applies can only turn this false, so a row with several goals has to meet
        // them all.
        bool met = true;
        if (g.underMs > 0) {
            goal << QStringLiteral("< %1 ms").arg(g.underMs);
            met = met && screen < g.underMs;
        }
        if (g.counterKey) {
            goal << QStringLiteral("worst < %1 ms").arg(CounterWorstMs);
            met = met && worst < CounterWorstMs;
        }
        if (g.worstUnderMs > 0) {
            goal << QStringLiteral("worst < %1 ms").arg(g.worstUnderMs);
            met = met && worst < g.worstUnderMs;
        }
        // Without a bare median above zero there is nothing to compare with, so this goal is left
        // out of the row instead of failing it. With a bare median of 10 ms and a factor of 1.5,
        // 15 ms still passes.
        if (g.timesBare > 0 && bareMs > 0) {
            goal << QStringLiteral("<= %1x bare").arg(g.timesBare);
            met = met && screen <= g.timesBare * bareMs;
        }
        std::printf("| %s | %d | %s | %s | %s | %s | %s |\n", qPrintable(what), int(r.screen.size()),
                    qPrintable(ms(screen)), qPrintable(ms(worst)), qPrintable(ms(bareMs)),
                    goal.isEmpty() ? "-" : qPrintable(goal.join(", ")),
                    goal.isEmpty() ? "-" : (met ? "yes" : "NO"));
    }
    // The limit tested is looser than the text printed: anything up to 110 MB counts as met.
    std::printf("| peak memory (maxrss) | | %.0f MB | | | about 100 MB | %s |\n", peakMb,
                peakMb <= 110 ? "yes" : "NO");
    printAboveFloor();
    std::fflush(stdout);
}

// Each counter key beside its bare statement and the toolkit's floor for the same kind of key (a letter
// for the search, Enter or a click for the rest): the screen's own work is its median less both, and the
// goal is < 16 ms median, < 50 ms worst and own work < 5 ms.
void Figures::printAboveFloor() const
{
    const auto floorOf = [&](const char *name) {
        const auto it = rows.find(QString::fromLatin1(name));
        return it == rows.end() ? -1.0 : median(it->second.screen);
    };
    const double letter = floorOf("toolkit floor: a letter typed into a box");
    const double enter = floorOf("toolkit floor: Enter to the next box");
    // The own work can't be worked out without both floors, so the whole second table is left out
    // if either has no figures.
    if (letter < 0 || enter < 0) return;
    std::printf(
        "\n| counter key | runs | median ms | worst ms | bare median ms | toolkit floor ms | own work ms "
        "| goal met (< 16, worst < 50, own < 5)? |\n|---|---|---|---|---|---|---|---|\n");
    for (const QString &what : order) {
        if (!goalOf(what).counterKey) continue;
        const Row &r = rows.at(what);
        if (r.screen.empty()) continue;
        const double screen = median(r.screen), bareMs = median(r.bare);
        const double worst = *std::max_element(r.screen.begin(), r.screen.end());
        const double floor = what.contains("search per keystroke") ? letter : enter;
        // The inner max counts a missing bare median (-1) as 0, as subtracting it would add a
        // millisecond. The outer one stops a screen quicker than its floor from going negative. A
        // screen of 12.5, floor of 4 and bare of 6 leave 2.5.
        const double own = std::max(0.0, screen - floor - std::max(0.0, bareMs));
        const bool met = screen < 16 && worst < CounterWorstMs && own < OwnWorkMs;
        std::printf("| %s | %d | %s | %s | %s | %s | %s | %s |\n", qPrintable(what), int(r.screen.size()),
                    qPrintable(ms(screen)), qPrintable(ms(worst)), qPrintable(ms(bareMs)),
                    qPrintable(ms(floor)), qPrintable(ms(own)), met ? "yes" : "NO");
    }
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    // Keeps fields 0 to 2, both included, and drops the process counts and last process id that
    // follow them.
    return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}
