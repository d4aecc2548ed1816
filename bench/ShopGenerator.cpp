#include "ShopGenerator.h"

#include "store/Database.h"
#include "store/DateText.h"
#include "store/Schema.h"
#include "store/Settings.h"
#include "sales/OrderTable.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

namespace bench {

namespace {
const QString Syllables = QStringLiteral(
    "苹果香蕉银行卡行李箱螺丝钉帽毛巾牙刷杯子茶叶大米面粉白糖食盐酱油醋鸡蛋牛奶啤酒饮料纸巾电池灯泡插座开关电线胶带剪刀"
    "铅笔钢笔本子文件夹书包雨伞拖鞋袜子手套围巾帽子衬衫裤子裙子外套被子枕头床单窗帘地毯水桶脸盆扫帚拖把抹布洗衣粉肥皂");
const QStringList Units = {QStringLiteral("个"), QStringLiteral("箱"), QStringLiteral("包"), QStringLiteral("支"),
                           QStringLiteral("公斤"), QStringLiteral("条"), QStringLiteral("盒")};
} // namespace

QString ProductName(int index)
{
    QRandomGenerator rng(quint32(index) * 2654435761u + 17u);
    const int length = 2 + int(rng.bounded(3));
    QString name;
    if (rng.bounded(10) == 0)
        name += QStringLiteral("M%1").arg(rng.bounded(3, 20));
    for (int i = 0; i < length; ++i)
        name += Syllables.at(int(rng.bounded(int(Syllables.size()))));
    return name;
}

bool GenerateShop(const QString &path, const ShopSize &size)
{
    QFile::remove(path);
    if (!store::CreateDeliveredDatabase(path, store::DatabasePassword(), store::AdminDefaultPassword()))
        return false;
    store::Database db;
    if (!db.open(path, store::DatabasePassword()))
        return false;
    QRandomGenerator rng(20261214);
    store::Transaction tx(db);
    for (int i = 0; i < size.products; ++i) {
        const int cost = 1 + int(rng.bounded(200));
        db.execute(QStringLiteral("insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) "
                                  "values (?,?,?,?,?,?)"),
                   {ProductName(i), QStringLiteral("规格%1").arg(i % 97), Units.at(i % Units.size()),
                    double(10 + rng.bounded(990)), QString::number(cost), QString::number(cost + 1 + cost / 3)});
    }
    for (int i = 0; i < size.customers; ++i)
        db.execute(QStringLiteral("insert into [提货商] ([提货商名称],[地址],[电话],[姓名]) values (?,?,?,?)"),
                   {QStringLiteral("客户%1").arg(i), QStringLiteral("地址%1").arg(i),
                    QString::number(13800000000LL + i), QStringLiteral("联系人")});
    for (int i = 0; i < size.suppliers; ++i)
        db.execute(QStringLiteral("insert into [供货商] ([供货商名称]) values (?)"), {QStringLiteral("供货商%1").arg(i)});
    const QDate first(2020, 1, 1);
    for (int i = 0; i < size.purchases; ++i)
        db.execute(QStringLiteral("insert into [进货表] values (?,?,?,?,?,?,?,?)"),
                   {first.addDays(i % 2500), QStringLiteral("供货商%1").arg(i % size.suppliers), ProductName(i),
                    QStringLiteral("规格%1").arg(i % 97), Units.at(i % Units.size()), QStringLiteral("10"),
                    QString::number(1 + i % 50), QString()});
    for (int n = 1; n <= size.orders; ++n) {
        const QDate day = first.addDays(n * 2500 / std::max(1, size.orders));
        OrderTable table(db, QString::number(n));
        table.create();
        int total = 0;
        for (int l = 0; l < size.linesPerOrder; ++l) {
            const int p = int(rng.bounded(size.products));
            total += 12;
            table.append({QStringLiteral("客户%1").arg(n % size.customers), ProductName(p),
                          QStringLiteral("规格%1").arg(p % 97), QStringLiteral("2"), Units.at(p % Units.size()),
                          QStringLiteral("6"), QStringLiteral("12"), QString(), day});
        }
        db.execute(QStringLiteral("insert into [销售表] ([日期],[订单号],[客户名称],[总金额],[利润额]) values (?,?,?,?,?)"),
                   {day, n, QStringLiteral("客户%1").arg(n % size.customers), QString::number(total),
                    QString::number(total / 4)});
    }
    return tx.commit();
}

void OpenShopCopy(const QString &folder, store::Database &db)
{
    const QString path = folder + QStringLiteral("/kq.mdb");
    QFile::copy(SharedShop(), path);
    if (!db.open(path, store::DatabasePassword()))
        qFatal("could not open the benchmark shop");
}

QString SharedShop()
{
    // LANHE_BENCH_SHOP names a shop made earlier with --generate, to skip
    // the minute that generating takes.
    if (qEnvironmentVariableIsSet("LANHE_BENCH_SHOP"))
        return qEnvironmentVariable("LANHE_BENCH_SHOP");
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("kq.mdb"));
        QTextStream(stdout) << "generating a shop of 100,000 products...\n" << Qt::flush;
        if (!GenerateShop(p))
            qFatal("could not generate the benchmark shop");
        return p;
    }();
    return path;
}

} // namespace bench
