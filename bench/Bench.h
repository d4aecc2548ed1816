#pragma once
// A small benchmark harness: cases register themselves, the program runs
// them (or those whose name contains the filter) and prints the time per
// run. Each case that has one is timed beside its raw SQLite baseline.
// A case runs once for each shop size along its axis: the number of past
// orders or the number of products.

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace bench {

enum class Axis { Orders, Products };

struct Case {
    QString name;
    Axis axis;
    std::function<void()> run;
};

std::vector<Case> &Cases();

struct Register {
    Register(const char *name, Axis axis, std::function<void()> run);
};

// The points of an axis: the defaults, or the comma-separated list in
// LANHE_BENCH_ORDERS or LANHE_BENCH_PRODUCTS.
QList<int> AxisPoints(Axis axis);

// Runs `body` repeatedly (at least `minRuns` times and about half a second)
// and prints the median and the fastest run under `label`. Returns the
// median in milliseconds.
double Measure(const QString &label, const std::function<void()> &body, int minRuns = 5);
// The same, with `setup` run untimed before each run of `body`.
double Measure(const QString &label, const std::function<void()> &setup, const std::function<void()> &body,
               int minRuns = 5);

// Prints how a measured path compares with its baseline.
void Compare(const QString &label, double measuredMs, double baselineMs);

// The memory bench's process of its own (`mode` --memory-raw or
// --memory-program): opens `path` and prints the resident megabytes.
int PrintResidentAfterOpen(const QByteArray &mode, const QString &path);
// The same for the program as it runs (lanhe_bench --memory-in-use
// <path>): started on a copy of the shop, it prints the resident megabytes
// after login and after ordinary use, a line each.
int PrintResidentInUse(int argc, char *argv[]);

} // namespace bench

#define LANHE_BENCH_CONCAT2(a, b) a##b
#define LANHE_BENCH_CONCAT(a, b) LANHE_BENCH_CONCAT2(a, b)
#define BENCH_CASE(name, axis) \
    static void LANHE_BENCH_CONCAT(benchCase, __LINE__)(); \
    static ::bench::Register LANHE_BENCH_CONCAT(benchReg, __LINE__)(name, ::bench::Axis::axis, \
                                                                    &LANHE_BENCH_CONCAT(benchCase, __LINE__)); \
    static void LANHE_BENCH_CONCAT(benchCase, __LINE__)()
