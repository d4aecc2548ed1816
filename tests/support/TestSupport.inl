#include <QTest>
#include <QWidget>

template <typename T>
T *Find(QWidget *parent, const QString &name, std::source_location where)
{
    if (T *child = parent ? parent->findChild<T *>(name) : nullptr)
        return child;
    const QString message = parent ? QStringLiteral("control not found: %1 in %2").arg(name, parent->objectName())
                                   : QStringLiteral("control not found: %1 (no window to look in)").arg(name);
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
    return new T(StandInHolder());
}
