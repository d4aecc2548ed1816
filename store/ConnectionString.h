#pragma once
// How a report finds the database: the file and its key, in one text that
// the report engine opens its own connection from. It is held in memory
// only; nothing writes or logs it.

#include <QByteArray>
#include <QString>

namespace store {

struct ConnectionTarget {
    QString path;
    QByteArray key;
};

QString BuildConnectionString(const QString &databasePath, const QByteArray &key);
// An empty path when the text is not such a connection string.
ConnectionTarget ParseConnectionString(const QString &text);

} // namespace store
