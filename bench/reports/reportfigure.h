#pragma once
#include "platform/report/report.h"
#include "platform/report/reportrecorder.h"
#include "platform/ui/msgrecorder.h"

#include "core/sql.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <vector>

// One row of a report bench: `runs` presses of OK, each timed to the first page laid out (what the
// preview shows first) and on to every page (what a print or a PDF asks for). Prints the medians, the worst
// first page, the page count and the last message. KORVANE_BENCH_SPLIT=1 also prints each run's time to the
// document handed over and to its first page; KORVANE_BENCH_DIGEST=1 a digest of the last run's pages' text.
// `prepare`, when given, runs before each press, outside the clock.
inline void measureReport(const char *what, int runs, ReportRecorder &rec, MsgRecorder &msg,
                          const std::function<void()> &press, const std::function<void()> &prepare = {})
{
    std::vector<double> ms, all;
    int pages = 0;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        rec.clear();
        msg.clear();
        QElapsedTimer t;
        t.start();
        press();
        const double pressed = t.nsecsElapsed() / 1e6;
        if (!rec.jobs.empty() && rec.last().document->pageCount() > 0) rec.last().document->page(0);
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (qEnvironmentVariableIsSet("KORVANE_BENCH_SPLIT"))
            std::fprintf(stderr, "  %s: OK handled %.0f ms, first page %.0f ms\n", what, pressed,
                         ms.back() - pressed);
        if (!rec.jobs.empty()) {
            const ReportDocument &doc = *rec.last().document;
            pages = doc.pageCount();
            for (int p = 0; p < pages; ++p)
                doc.page(p);
        }
        all.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(all.begin(), all.end());
    QString digest;
    if (qEnvironmentVariableIsSet("KORVANE_BENCH_DIGEST") && !rec.jobs.empty())
        // The pages' text without the time of day they were made at.
        digest =
            QStringLiteral(" pages' digest ") +
            QString::fromLatin1(QCryptographicHash::hash(
                                    rec.last()
                                        .document->text()
                                        .remove(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")))
                                        .toUtf8(),
                                    QCryptographicHash::Sha256)
                                    .toHex()
                                    .left(16));
    std::printf("| %-52s | %8.0f | %8.0f | %8.0f | %6d | %s%s\n", what, ms[ms.size() / 2], ms.back(),
                all[all.size() / 2], pages, msg.boxes.empty() ? "" : msg.last().toLocal8Bit().constData(),
                qPrintable(digest));
    std::fflush(stdout);
}

// The statements of 20 ms or more of the figures measured with measureReportTraced, their times summed
// over the runs. install() once the shop's connection is open.
struct ReportTrace {
    static inline bool on = false;
    static inline std::map<QString, double> statements;

    static void install()
    {
        if (sqlite3 *handle = Sql::handleOf())
            sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, profile, nullptr);
    }

  private:
    static int profile(unsigned type, void *, void *p, void *x)
    {
        const double ms = double(*static_cast<sqlite3_int64 *>(x)) / 1e6;
        if (type != SQLITE_TRACE_PROFILE || !on || ms < 20) return 0;
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p)));
        statements[sql.simplified().left(100)] += ms;
        // KORVANE_BENCH_SQL=FILE: each such statement whole, once, for the sqlite3 shell's EXPLAIN.
        static QSet<QString> written;
        const QString file = qEnvironmentVariable("KORVANE_BENCH_SQL");
        if (!file.isEmpty() && !written.contains(sql)) {
            written.insert(sql);
            QFile out(file);
            if (out.open(QIODevice::Append)) out.write(sql.toUtf8() + ";\n\n");
        }
        return 0;
    }
};

// measureReport, then the statements of 20 ms or more that its runs executed.
inline void measureReportTraced(const char *what, int runs, ReportRecorder &rec, MsgRecorder &msg,
                                const std::function<void()> &press, const std::function<void()> &prepare = {})
{
    ReportTrace::statements.clear();
    ReportTrace::on = true;
    measureReport(what, runs, rec, msg, press, prepare);
    ReportTrace::on = false;
    for (const auto &[sql, ms] : ReportTrace::statements)
        std::printf("|   %8.0f ms over the runs: %s\n", ms, qPrintable(sql));
    std::fflush(stdout);
}
