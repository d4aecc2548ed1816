#pragma once
// What a database file holds, as lines of text to compare: its own numbers
// (user version, application id), every entry of its schema in the file's
// order (without the page it starts on), and every row of every table with
// its rowid and each value's storage class.

#include <QByteArray>
#include <QString>
#include <QStringList>

QStringList FileContents(const QString &path, const QByteArray &key);
