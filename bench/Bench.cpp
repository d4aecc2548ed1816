/*
 * This is a benchmark harness. Cases are collected by static Register objects, axis points come
 * from the environment or from defaults, and a timing loop reports the median and best run. Memory
 * readings are taken from the Linux /proc files of the process.
 */
#include "Bench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>

namespace bench {

// A function-local static, so registrations from other files' static initialisers find it built
// whatever order those initialisers run in.
std::vector<Case> &Cases()
{
    static std::vector<Case> cases;
    return cases;
}

Register::Register(const char *name, Axis axis, std::function<void()> run)
{
    Cases().push_back({QString::fromUtf8(name), axis, std::move(run)});
}

QList<int> AxisPoints(Axis axis)
{
    const char *setting = axis == Axis::Orders ? "LANHE_BENCH_ORDERS" : "LANHE_BENCH_PRODUCTS";
    if (!qEnvironmentVariableIsSet(setting))
        return axis == Axis::Orders ? QList<int>{1000, 20000, 75000} : QList<int>{10000, 100000};
    QList<int> points;
    // Each comma-separated entry is trimmed and read as an integer. Empty entries are skipped, and
    // a non-numeric entry becomes 0.
    for (const QString &point : qEnvironmentVariable(setting).split(QLatin1Char(','), Qt::SkipEmptyParts))
        points << point.trimmed().toInt();
    return points;
}

double Measure(const QString &label, const std::function<void()> &body, int minRuns)
{
    return Measure(
        label, [] {}, body, minRuns);
}

double Measure(const QString &label, const std::function<void()> &setup, const std::function<void()> &body, int minRuns)
{
    std::vector<double> times;
    QElapsedTimer total;
    total.start();
    // Runs at least minRuns times. After that it keeps going while the total is under half a
    // second (setup time included) and below 100000 runs.
    while (int(times.size()) < minRuns || (total.elapsed() < 500 && times.size() < 100000)) {
        setup();
        QElapsedTimer t;
        t.start();
        body();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // For an even count this takes the upper middle: six runs give index 3, the fourth fastest.
    const double median = times[times.size() / 2];
    // The field width -48 left-aligns the label in 48 columns, so the figures line up.
    QTextStream(stdout) << QStringLiteral("  %1: median %2 ms, best %3 ms (%4 runs)\n")
                               .arg(label, -48)
                               .arg(median, 0, 'f', 4)
                               .arg(times.front(), 0, 'f', 4)
                               .arg(times.size());
    return median;
}

namespace {
// Reads a line such as "VmRSS:  204800 kB" and turns its kB figure into megabytes (204800 / 1024 =
// 200). Returns 0 when the file cannot be opened or the field is absent.
double StatusMegabytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}
} // namespace

double ResidentMegabytes()
{
    return StatusMegabytes("VmRSS:");
}

double PeakResidentMegabytes()
{
    return StatusMegabytes("VmHWM:");
}

void ResetPeakResident()
{
    // Writing 5 to clear_refs resets the kernel's peak resident figure (VmHWM), so the next peak
    // reading covers only what follows.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void Compare(const QString &label, double measuredMs, double baselineMs)
{
    // Prints the ratio measured/baseline: 3 ms against 1.5 ms prints 2.00x, and a baseline of 0
    // prints 0.00.
    QTextStream(stdout) << QStringLiteral("  => %1: %2x the baseline\n")
                               .arg(label)
                               .arg(baselineMs > 0 ? measuredMs / baselineMs : 0.0, 0, 'f', 2);
}

} // namespace bench
