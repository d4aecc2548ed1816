#pragma once
// How a report finds the database: the file and its key, in one text. It is
// held in memory only; nothing writes or logs it.

#include <QByteArray>
#include <QString>

namespace store {

struct ConnectionTarget {
    QString path;
    QByteArray key;
};

// "Data Source=<file>;Password=<key>". A value holding ';' or '"' is put in
// double quotes with its quotes doubled, so a folder of any name survives;
// the key's bytes are carried one character each, whatever their encoding.
QString BuildConnectionString(const QString &databasePath, const QByteArray &key);
// An empty path when the text is not such a connection string.
ConnectionTarget ParseConnectionString(const QString &text);

} // namespace store
