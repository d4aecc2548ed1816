#pragma once
// The few names that go into a statement's text rather than as parameters.

#include <QString>
#include <optional>

namespace store {

// An identifier between double quotes, inner quotes doubled.
QString QuoteIdentifier(const QString &name);

// An order table is named by its bare order number. Only a positive decimal
// whole number (no sign, blanks or leading zeros) may name one; anything
// else gives nothing, so a typed or damaged number never reaches the text
// of a statement. The result is quoted, ready for the statement.
std::optional<QString> OrderTableName(const QString &orderNumber);
bool IsOrderNumber(const QString &text);

} // namespace store
