/*
 * Gives typed access to a stored field value and sends type mismatches to a replaceable fault
 * handler. The handler lives in a function-local static. With no handler set, a fault is logged
 * and the process exits; with one set, the handler only receives the message and the accessor then
 * returns zero or an invalid date. Numbers and Yes/No values both read as numbers, so number(),
 * whole() and yes() share one check, and text() turns each kind into its stored text form.
 */
#include "store/Field.h"

#include "store/DateText.h"
#include "store/NumberText.h"

#include <QDebug>
#include <cmath>
#include <cstdlib>

namespace store {

namespace {
DataFaultHandler &faultHandler()
{
    // Function-local, so the handler exists before any caller sets or reads it.
    static DataFaultHandler handler;
    return handler;
}

QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Empty: return QStringLiteral("nothing");
    case FieldKind::Text: return QStringLiteral("text");
    case FieldKind::Number: return QStringLiteral("number");
    case FieldKind::Boolean: return QStringLiteral("Yes/No");
    case FieldKind::Date: return QStringLiteral("date");
    case FieldKind::Bytes: return QStringLiteral("bytes");
    }
    return {};
}
} // namespace

void SetDataFaultHandler(DataFaultHandler handler)
{
    faultHandler() = std::move(handler);
}

void ReportDataFault(const QString &message)
{
    if (faultHandler()) {
        faultHandler()(message);
        return;
    }
    qCritical().noquote() << message;
    std::exit(EXIT_FAILURE);
}

QString Field::text() const
{
    switch (m_kind) {
    case FieldKind::Empty:
        return {};
    case FieldKind::Number:
        return ToText(m_value.toDouble());
    case FieldKind::Boolean:
        // Booleans become "1" or "0", matching their numeric reading.
        return m_value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Date:
        return StoredDate(m_value.toDate());
    case FieldKind::Text:
    case FieldKind::Bytes:
        return m_value.toString();
    }
    return {};
}

double Field::numberOrFault(const char *expected) const
{
    // A Boolean counts as a number here, so number() and whole() accept it and yes() accepts a
    // number: any non-zero value is yes.
    if (m_kind == FieldKind::Number || m_kind == FieldKind::Boolean)
        return m_value.toDouble();
    ReportDataFault(QStringLiteral("数据类型错误：字段 %1 应为%2，实为%3。")
                        .arg(m_column, QString::fromUtf8(expected), kindName(m_kind)));
    // Reached only when a handler is set, since the default path exits the process.
    return 0.0;
}

double Field::number() const
{
    return numberOrFault("数字");
}

qint64 Field::whole() const
{
    // Truncates toward zero, e.g. 2.9 gives 2 and -2.9 gives -2.
    return Truncate(numberOrFault("数字"));
}

bool Field::yes() const
{
    return numberOrFault("是/否") != 0.0;
}

QDate Field::date() const
{
    if (m_kind == FieldKind::Date)
        return m_value.toDate();
    ReportDataFault(QStringLiteral("数据类型错误：字段 %1 应为日期，实为%2。").arg(m_column, kindName(m_kind)));
    return {};
}

} // namespace store
