#pragma once
// Builds large shop databases for the benchmarks: a delivered database
// filled with generated products, customers, suppliers and past orders.

#include <QString>

namespace store {
class Database;
}

namespace bench {

struct ShopSize {
    int products = 100000;
    int customers = 2000;
    int suppliers = 300;
    int orders = 20000; // completed orders in 销售表, each with its order table
    int linesPerOrder = 3;
    int purchases = 50000; // rows of 进货表
};

// Writes the database at `path` (replaced when it exists). Every product's
// stock lies above the delivered alarm threshold, so that nothing is short.
bool GenerateShop(const QString &path, const ShopSize &size = {});

// The size of shop the running case is measured on (the harness sets it
// for each point of the case's axis).
ShopSize CurrentShopSize();
void SetCurrentShopSize(const ShopSize &size);

// The generated shop of the current size, made once per run (or found in
// LANHE_BENCH_SHOP_DIR, where it is kept for later runs); its path.
QString SharedShop();

// A private copy of the shared shop for a case that writes to it, in
// `folder`, opened in `db`; ends the run when it cannot be opened.
void OpenShopCopy(const QString &folder, store::Database &db);

// Opens the database at `path` as bare SQLCipher does (open, key, schema
// read) and closes it again: the baseline of every open.
bool RawOpen(const QString &path);

// Product names as the generator makes them: two to four common
// characters, some with a letter-digit model ("M6螺丝").
QString ProductName(int index);

} // namespace bench
