#pragma once
// Dates as the database stores them and as the windows show them.

#include <QByteArrayView>
#include <QDate>
#include <QString>

namespace store {

// The stored form: "2026-03-09". It sorts and compares as a date.
QString StoredDate(const QDate &date);
// Surrounding spaces are allowed; anything else not a real day is invalid.
QDate ParseStoredDate(const QString &text);
// The same from the file's own bytes (UTF-8): the date search reads one
// for every order of the shop.
QDate ParseStoredDate(QByteArrayView text);

// Year, month and day as plain numbers without leading zeros: "2026-3-9".
QString PlainDateText(const QDate &date);
// Accepts both the plain and the stored form.
QDate ParsePlainDate(const QString &text);

} // namespace store
