// lanhe_bench [filter]: times the hot paths on generated shops.
// lanhe_bench --generate <path> [orders] [products]: only writes a
// generated shop database.
// lanhe_bench --raw-open <path>: only opens a shop database as raw SQLite
// does (the start-up bench's baseline).
// lanhe_bench --memory-raw|--memory-program <path>: opens it raw or as the
// program does and prints the resident memory (the memory bench's halves).
// lanhe_bench --memory-in-use <path>: the same for the program as it runs,
// after login and after ordinary use.

#include "Bench.h"
#include "ShopGenerator.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // The start-up bench's baseline, in a process of its own as the program
    // opens its file: no Qt application, only the open.
    if (argc == 3 && QByteArray(argv[1]) == "--raw-open")
        return bench::RawOpen(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    // The memory bench's figures, each in a process of its own.
    if (argc == 3 && QByteArray(argv[1]) == "--memory-in-use")
        return bench::PrintResidentInUse(argc, argv);
    if (argc == 3 && QByteArray(argv[1]).startsWith("--memory-"))
        return bench::PrintResidentAfterOpen(argv[1], QString::fromLocal8Bit(argv[2]));
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() >= 2 && args[0] == QLatin1String("--generate")) {
        bench::ShopSize size;
        size.orders = args.value(2, QString::number(size.orders)).toInt();
        size.products = args.value(3, QString::number(size.products)).toInt();
        return bench::GenerateShop(args[1], size) ? 0 : 1;
    }

    // Along the orders axis the shop keeps the default products, and the
    // reverse.
    const QString filter = args.value(0);
    QTextStream out(stdout);
    for (const bench::Case &c : bench::Cases()) {
        if (!filter.isEmpty() && !c.name.contains(filter))
            continue;
        for (const int point : bench::AxisPoints(c.axis)) {
            bench::ShopSize size;
            (c.axis == bench::Axis::Orders ? size.orders : size.products) = point;
            bench::SetCurrentShopSize(size);
            bench::SharedShop();
            out << c.name << QStringLiteral(" [%L1 products, %L2 orders]\n").arg(size.products).arg(size.orders)
                << Qt::flush;
            c.run();
        }
    }
    return 0;
}
