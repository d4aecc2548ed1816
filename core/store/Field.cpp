/*
 * Converts a field's stored kind into the value a caller asks for, and sends every mismatch to one
 * fault handler shared by the whole process. number, whole and yes all go through numberOrFault,
 * which accepts Number or Boolean; date accepts only Date; text accepts every kind. A fault calls
 * the installed handler if there is one, otherwise it logs and ends the process, so the values
 * returned after a fault reach a caller only when a handler returns.
 */
#include "core/store/Field.h"

#include "core/store/DateText.h"
#include "core/store/NumberText.h"

#include <QDebug>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace store {

namespace {
// A function-local static, so the handler exists on first use whatever order other files are
// initialised in.
std::function<void(const QString &)> &faultHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Empty:
        return QStringLiteral("空值");
    case FieldKind::Text:
        return QStringLiteral("文本");
    case FieldKind::Number:
        return QStringLiteral("数字");
    case FieldKind::Boolean:
        return QStringLiteral("是/否");
    case FieldKind::Date:
        return QStringLiteral("日期");
    case FieldKind::Bytes:
        return QStringLiteral("二进制数据");
    }
    return {};
}
} // namespace

void SetDataFaultHandler(std::function<void(const QString &)> handler)
{
    faultHandler() = std::move(handler);
}

void ReportDataFault(const QString &message)
{
    // An empty function, whether never set or set empty, falls through to logging and exit.
    if (faultHandler()) {
        faultHandler()(message);
        return;
    }
    qCritical().noquote() << message;
    std::exit(EXIT_FAILURE);
}

void ReportDamagedFile()
{
    ReportDataFault(QStringLiteral("数据文件已损坏，本系统不能再使用它！请重新启动本系统，"
                                   "在“系统维护”菜单中用“数据恢复”恢复最近的一份备份。"));
}

QString Field::text() const
{
    switch (m_kind) {
    case FieldKind::Empty:
        return {};
    case FieldKind::Number:
        return ToText(m_value.toDouble());
    case FieldKind::Boolean:
        return m_value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Date:
        return StoredDate(m_value.toDate());
    case FieldKind::Text:
    case FieldKind::Bytes:
        return m_value.toString();
    }
    return {};
}

void Field::reportWrongKind(FieldKind expected) const
{
    ReportDataFault(
        QStringLiteral("数据类型错误：字段 %1 应为%2，实为%3。").arg(m_column, kindName(expected), kindName(m_kind)));
}

double Field::numberOrFault(FieldKind expected) const
{
    // A Boolean passes as a number too, so number() and yes() both read a Yes/No field: true reads
    // as 1.0.
    if (m_kind == FieldKind::Number || m_kind == FieldKind::Boolean)
        return m_value.toDouble();
    reportWrongKind(expected);
    // Reached only when an installed handler returns; the caller then gets 0.
    return 0.0;
}

double Field::number() const
{
    return numberOrFault(FieldKind::Number);
}

qint64 Field::whole() const
{
    return Truncate(numberOrFault(FieldKind::Number));
}

bool Field::yes() const
{
    return numberOrFault(FieldKind::Boolean) != 0.0;
}

QDate Field::date() const
{
    if (m_kind == FieldKind::Date)
        return m_value.toDate();
    reportWrongKind(FieldKind::Date);
    return {};
}

} // namespace store
