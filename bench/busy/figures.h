#pragma once
#include <QString>
#include <map>
#include <vector>

// The figures of one bench run: each screen figure with the bare statement's figure beside it, its goal,
// and whether the median meets it; the process's peak memory along the way.
class Figures
{
  public:
    void add(const QString &what, double screenMs);
    void bare(const QString &what, double bareMs);
    // The bare figures of `what` so far.
    std::vector<double> bareOf(const QString &what) const;
    // Peak memory so far (getrusage maxrss) and the memory in use now, under a label.
    void noteMemory(const QString &label);
    // The table: what | screen median | screen worst | bare median | goal | met?
    void print() const;

  private:
    void printAboveFloor() const;
    struct Row {
        std::vector<double> screen, bare;
    };
    std::vector<QString> order;
    std::map<QString, Row> rows;
    std::vector<std::pair<QString, QString>> memory;
    double peakMb = 0;
};

// The machine's load average as /proc/loadavg gives it (1, 5 and 15 minutes).
QString loadAverage();
