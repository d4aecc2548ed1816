#pragma once
// Dates as the database stores them and as the windows show them.

#include <QDate>
#include <QString>

namespace store {

// The stored form: "2026-03-09". It sorts and compares as a date.
QString StoredDate(const QDate &date);
QDate ParseStoredDate(const QString &text);

// Year, month and day as plain numbers without leading zeros: "2026-3-9".
QString PlainDateText(const QDate &date);
// Accepts both the plain and the stored form.
QDate ParsePlainDate(const QString &text);

} // namespace store
