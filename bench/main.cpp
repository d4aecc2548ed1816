// lanhe_bench [filter]: times the hot paths on a generated shop.
// lanhe_bench --generate <path>: only writes a generated shop database.

#include "Bench.h"
#include "ShopGenerator.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--generate"))
        return bench::GenerateShop(args[1]) ? 0 : 1;

    const QString filter = args.value(0);
    QTextStream out(stdout);
    for (const bench::Case &c : bench::Cases()) {
        if (!filter.isEmpty() && !c.name.contains(filter))
            continue;
        out << c.name << "\n" << Qt::flush;
        c.run();
    }
    return 0;
}
