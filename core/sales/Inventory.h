#pragma once
// The product table kept by hand: its rows as the inventory window lists
// them, the check of the typed values, and the three writes. The texts go
// into the table as typed; the stock is a number column and takes the typed
// text's value.

#include <QList>
#include <QString>
#include <optional>

namespace store {
class Database;
}

// The six values of a product as the window's boxes hold them.
struct ProductTexts {
    QString Name;   // 商品名称
    QString Spec;   // 规格
    QString Unit;   // 单位
    QString Stock;  // 库存量
    QString Cost;   // 进价
    QString Retail; // 售价
};

Q_DECLARE_TYPEINFO(ProductTexts, Q_RELOCATABLE_TYPE);

// The box that the input check sends the user back to.
enum class ProductBox { Name, Spec, Unit, Stock, Cost, Retail };

// The check shared by adding and modifying, in its order: name, spec and
// purchase price must not be empty; stock, purchase price and retail price
// must not be negative (beyond the tolerance) nor empty. The unit may be
// empty, a blank is not empty, and text that is no number counts as 0.
// Gives the first box that fails, or nothing when all pass.
std::optional<ProductBox> CheckProductInput(const ProductTexts &texts);

// The stock after `quantity` is added to it (`sign` 1) or taken from it
// (`sign` -1), as text to store: computed at the precision the two texts
// are written with (at most 9 decimals), so that binary fractions leave no
// trace, and a result within the tolerance of a whole number is that
// number. Always a plain decimal ("0.5", never "5e-01").
QString StockAfter(const QString &stock, const QString &quantity, int sign);

// One row; empty texts when no row has that 编号.
ProductTexts ReadProduct(const store::Database &db, qint64 id);

// The writes; false when the database refused. A stock text that is no
// number (a lone "-" or ".") is refused as the number column would refuse it.
bool InsertProduct(store::Database &db, const ProductTexts &texts);
bool UpdateProduct(store::Database &db, qint64 id, const ProductTexts &texts);
bool DeleteProductRow(store::Database &db, qint64 id);

// The pick of the inventory window. It belongs to the run: closing the
// window keeps it, and only a new pick changes it.
struct InventoryPick {
    qint64 SelectedProductId = 0; // the target of modify and delete
    int SelectedRowIndex = 0;     // the row's list index when it was picked
};

// After deleting the picked row: the row to scroll into view, from the
// picked index and the number of rows left, or nothing when that index
// names no row.
std::optional<int> RowToShowAfterDelete(int selectedRowIndex, int rowCount);
