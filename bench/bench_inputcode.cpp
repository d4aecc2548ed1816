// The input-code match on every keystroke of a picker: one typed code
// against every product name of the shop, beside a plain substring search
// (QString::contains, letter case ignored) over the same names.

#include "Bench.h"
#include "ShopGenerator.h"

#include "core/sales/InputCodeMatch.h"

#include <QStringList>
#include <QTextStream>

BENCH_CASE("input code: match one typed code against the product names", Products)
{
    QStringList names;
    const int products = bench::CurrentShopSize().products;
    names.reserve(products);
    for (int i = 0; i < products; ++i)
        names << bench::ProductName(i);

    for (const QString &typed : {QStringLiteral("pg"), QStringLiteral("yhk"), QStringLiteral("m6ls"),
                                 QStringLiteral("螺丝"), QStringLiteral("xlx")}) {
        int found = 0;
        const double ours = bench::Measure(QStringLiteral("InputCodeMatcher \"%1\"").arg(typed), [&] {
            found = 0;
            const InputCodeMatcher matcher(typed);
            for (const QString &name : names)
                found += matcher.matches(name);
        });
        bench::Measure(QStringLiteral("InputCodeMatch \"%1\" (one call a name)").arg(typed), [&] {
            int n = 0;
            for (const QString &name : names)
                n += InputCodeMatch(typed, name, true);
        });
        const double plain = bench::Measure(QStringLiteral("QString::contains \"%1\"").arg(typed), [&] {
            int n = 0;
            for (const QString &name : names)
                n += name.contains(typed, Qt::CaseInsensitive);
        });
        QTextStream(stdout) << QStringLiteral("  \"%1\" finds %2 names\n").arg(typed).arg(found);
        bench::Compare(QStringLiteral("input code \"%1\"").arg(typed), ours, plain);
    }
}
