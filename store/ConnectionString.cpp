#include "store/ConnectionString.h"

namespace store {

namespace {
const QString SourceKey = QStringLiteral("Data Source=");
const QString PasswordKey = QStringLiteral(";Password=");
} // namespace

// "Data Source=<file>;Password=<key>": the key comes last and runs to the
// end, so it may hold any character.
QString BuildConnectionString(const QString &databasePath, const QByteArray &key)
{
    return SourceKey + databasePath + PasswordKey + QString::fromUtf8(key);
}

ConnectionTarget ParseConnectionString(const QString &text)
{
    if (!text.startsWith(SourceKey))
        return {};
    const qsizetype split = text.indexOf(PasswordKey);
    if (split < 0)
        return {};
    return {text.mid(SourceKey.size(), split - SourceKey.size()), text.mid(split + PasswordKey.size()).toUtf8()};
}

} // namespace store
