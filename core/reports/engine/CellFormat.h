#pragma once
// How a value of a grid column is written on the page.
//   ""            as it is (numbers the way the store writes them)
//   "0", "0.00"   a number with that many decimals
//   "#,##0.00"    the same with thousands separators
//   "大写"        an amount in capital figures: 壹佰贰拾叁元肆角伍分
//   "yyyy年M月d日" a date, any QDate pattern (the value is a stored date)
// Text that is not a number or a date stays as it is.

#include <QString>

namespace reports {

QString FormatCell(const QString &value, const QString &format);
bool IsNumberFormat(const QString &format);

// A number written with the format of its column (sums, products).
QString FormatNumber(double value, const QString &format);

// The decimals a number format writes; 0 for any other format.
int FormatDecimals(const QString &format);

} // namespace reports
