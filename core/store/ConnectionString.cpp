#include "core/store/ConnectionString.h"

#include <optional>

namespace store {

namespace {
const QString SourceKey = QStringLiteral("Data Source=");
const QString PasswordKey = QStringLiteral("Password=");
const QChar Quote = u'"';
const QChar Separator = u';';

QString QuotedValue(const QString &value)
{
    // A value with neither ';' nor '"' goes in bare, so a plain path reads back unchanged.
    if (!value.contains(Separator) && !value.contains(Quote))
        return value;
    QString doubled = value;
    doubled.replace(Quote, QStringLiteral("\"\""));
    return Quote + doubled + Quote;
}

// The value starting at `pos`, which is left after its separator (or at
// the end); nothing when a quoted value is not closed.
std::optional<QString> ReadValue(const QString &text, qsizetype &pos)
{
    if (pos < text.size() && text[pos] == Quote) {
        QString value;
        for (qsizetype i = pos + 1; i < text.size(); ++i) {
            if (text[i] != Quote) {
                value += text[i];
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == Quote) {
                value += Quote;
                ++i;
                continue;
            }
            // A closing quote must end the text or be followed by ';'. For example, "a"b fails.
            if (i + 1 < text.size() && text[i + 1] != Separator)
                return std::nullopt;
            // Skips the closing quote and the separator. At the end of the text this lands one
            // past the size.
            pos = i + 2;
            return value;
        }
        return std::nullopt;
    }
    // An unquoted value runs to the next ';' or to the end of the text.
    const qsizetype end = text.indexOf(Separator, pos);
    const QString value = text.mid(pos, end < 0 ? -1 : end - pos);
    pos = end < 0 ? text.size() : end + 1;
    return value;
}
} // namespace

QString BuildConnectionString(const QString &databasePath, const QByteArray &key)
{
    // fromLatin1 maps each key byte to one character, and toLatin1 in the parse gives the same
    // bytes back.
    return SourceKey + QuotedValue(databasePath) + Separator + PasswordKey + QuotedValue(QString::fromLatin1(key));
}

ConnectionTarget ParseConnectionString(const QString &text)
{
    if (!text.startsWith(SourceKey))
        return {};
    qsizetype pos = SourceKey.size();
    const std::optional<QString> path = ReadValue(text, pos);
    // The path's separator must be followed at once by "Password=". For "Data
    // Source=a;Password=k", pos stands on the 'P'.
    if (!path || !QStringView(text).mid(pos).startsWith(PasswordKey))
        return {};
    pos += PasswordKey.size();
    const std::optional<QString> key = ReadValue(text, pos);
    // Any text left after the key rejects the whole string.
    if (!key || pos < text.size())
        return {};
    return {*path, key->toLatin1()};
}

} // namespace store
