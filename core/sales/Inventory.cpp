/*
 * Checks the six texts of the inventory window's product boxes and writes them to 库存表, and works
 * out the stock text after a quantity is added or taken and the row to show after a delete.
 * ValuesOf is the common gate of insert and update: the stock text must be a number and is bound
 * as its value, while the other five texts are bound as typed. StockAfter rounds at the precision
 * its two inputs are written with, so that 0.1 plus 0.2 is stored as "0.3".
 */
#include "core/sales/Inventory.h"

#include "core/store/Database.h"
#include "core/store/Field.h"
#include "core/store/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {
// Selects every column, so ReadProduct reads the fields by their names rather than by position.
const QString PickStatement = QStringLiteral("select * from [库存表] where [编号]=?");
const QString InsertStatement = QStringLiteral(
    "insert into [库存表] ([商品名称],[规格],[单位],[库存量],[进价],[售价]) values (?,?,?,?,?,?)");
const QString UpdateStatement = QStringLiteral(
    "update [库存表] set [商品名称]=?,[规格]=?,[单位]=?,[库存量]=?,[进价]=?,[售价]=? where [编号]=?");
const QString DeleteStatement = QStringLiteral("delete from [库存表] where [编号]=?");

bool IsNegative(const QString &text)
{
    // The tolerance lets a value a hair below zero, left by rounding, count as zero rather than as
    // negative.
    return store::ToNumber(text) < -store::NumberTolerance;
}

// The six values in the order of the insert and update statements, or
// nothing when the stock text is no number.
std::optional<QVariantList> ValuesOf(const ProductTexts &texts)
{
    if (!store::IsNumberText(texts.Stock))
        return std::nullopt;
    return QVariantList{texts.Name, texts.Spec, texts.Unit, store::ToNumber(texts.Stock), texts.Cost, texts.Retail};
}
// How many decimals a number text is written with: "2.50" has 2, "5e-08"
// has 8, "1.5e-3" has 4, "12" none.
int DecimalsOf(const QString &text)
{
    // Trace: "1.5e-3" gives mantissa "1.5" with 1 written decimal and exponent -3, so 1 - (-3) =
    // 4; "1.5e3" gives 1 - 3, which is held at 0.
    const QString t = text.trimmed();
    const qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    const QStringView mantissa = QStringView(t).left(e < 0 ? t.size() : e);
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    const int written = point < 0 ? 0 : int(mantissa.size() - point - 1);
    const int exponent = e < 0 ? 0 : QStringView(t).mid(e + 1).toInt();
    return std::max(0, written - exponent);
}
} // namespace

QString StockAfter(const QString &stock, const QString &quantity, int sign)
{
    constexpr int MostDecimals = 9;
    // Example: stock "0.1" and quantity "0.2" give 1 decimal; 0.30000000000000004 times 10 rounds
    // to 3 and divides back to 0.3, printed "0.3".
    const int decimals = std::min(MostDecimals, std::max(DecimalsOf(stock), DecimalsOf(quantity)));
    const double value = store::ToNumber(stock) + sign * store::ToNumber(quantity);
    const double scale = std::pow(10.0, decimals);
    double result = std::round(value * scale) / scale;
    // Matters most where the 9-decimal cap cuts the precision: a result that far from a whole
    // number is stored as that whole number.
    if (std::fabs(result - std::round(result)) <= store::NumberTolerance)
        result = std::round(result);
    if (result == 0)
        result = 0; // no "-0"
    QString text = QString::number(result, 'f', decimals);
    if (decimals > 0) {
        // Example: "1.50" plus "0.50" prints "2.00" at 2 decimals; the zeros and then the point
        // are chopped, leaving "2". Only runs when decimals were printed, so "10" keeps its zero.
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

std::optional<ProductBox> CheckProductInput(const ProductTexts &texts)
{
    if (texts.Name.isEmpty())
        return ProductBox::Name;
    if (texts.Spec.isEmpty())
        return ProductBox::Spec;
    // Cost is checked here for emptiness before stock, and again below for negativity, so an empty
    // cost sends the user to the cost box before any stock error.
    if (texts.Cost.isEmpty())
        return ProductBox::Cost;
    if (IsNegative(texts.Stock) || texts.Stock.isEmpty())
        return ProductBox::Stock;
    if (IsNegative(texts.Cost) || texts.Cost.isEmpty())
        return ProductBox::Cost;
    if (IsNegative(texts.Retail) || texts.Retail.isEmpty())
        return ProductBox::Retail;
    return std::nullopt;
}

ProductTexts ReadProduct(const store::Database &db, qint64 id)
{
    store::Recordset rs = db.query(PickStatement, {id});
    return {rs.field(QStringLiteral("商品名称")).text(), rs.field(QStringLiteral("规格")).text(),
            rs.field(QStringLiteral("单位")).text(),     rs.field(QStringLiteral("库存量")).text(),
            rs.field(QStringLiteral("进价")).text(),     rs.field(QStringLiteral("售价")).text()};
}

bool InsertProduct(store::Database &db, const ProductTexts &texts)
{
    const auto values = ValuesOf(texts);
    return values && db.execute(InsertStatement, *values);
}

bool UpdateProduct(store::Database &db, qint64 id, const ProductTexts &texts)
{
    auto values = ValuesOf(texts);
    if (!values)
        return false;
    // The update's where placeholder comes after its six set placeholders, so the id is bound
    // last.
    values->append(id);
    return db.execute(UpdateStatement, *values);
}

bool DeleteProductRow(store::Database &db, qint64 id)
{
    return db.execute(DeleteStatement, {id});
}

std::optional<int> RowToShowAfterDelete(int selectedRowIndex, int rowCount)
{
    // When the picked index equals the rows left, the deleted row was the last one and the row
    // before it is shown; otherwise the next index. Example: 5 rows, picked 4, 4 left gives 3;
    // picked 2, 4 left gives 3.
    const int row = selectedRowIndex == rowCount ? selectedRowIndex - 1 : selectedRowIndex + 1;
    // With no rows left, picked 0 gives -1 and nothing is shown.
    if (row < 0 || row >= rowCount)
        return std::nullopt;
    return row;
}
