#include "core/store/DateText.h"

#include <QStringList>

#include <optional>

namespace store {

QString StoredDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

namespace {
// "yyyy-MM-dd" exactly, as the program writes it, read digit by digit:
// Qt's general date parser was most of the time the search by day spent
// outside SQLite. Anything else goes to that parser.
char16_t At(const QString &text, qsizetype i)
{
    return text[i].unicode();
}

char16_t At(QByteArrayView text, qsizetype i)
{
    return uchar(text[i]);
}

template <typename Text>
int Digit(const Text &text, qsizetype i)
{
    const char16_t c = At(text, i);
    return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
}

template <typename Text>
std::optional<QDate> PlainStoredDate(const Text &text)
{
    if (text.size() != 10 || At(text, 4) != u'-' || At(text, 7) != u'-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const qsizetype starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (qsizetype i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const int digit = Digit(text, i);
            if (digit < 0)
                return std::nullopt;
            parts[p] = parts[p] * 10 + digit;
        }
    }
    return QDate(parts[0], parts[1], parts[2]); // invalid when no such day
}
} // namespace

QDate ParseStoredDate(const QString &text)
{
    if (const std::optional<QDate> plain = PlainStoredDate(text))
        return *plain;
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

QDate ParseStoredDate(QByteArrayView text)
{
    if (const std::optional<QDate> plain = PlainStoredDate(text))
        return *plain;
    return ParseStoredDate(QString::fromUtf8(text));
}

QString PlainDateText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QDate ParsePlainDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    bool okY = false, okM = false, okD = false;
    const QDate date(parts[0].toInt(&okY), parts[1].toInt(&okM), parts[2].toInt(&okD));
    return okY && okM && okD ? date : QDate();
}

} // namespace store
