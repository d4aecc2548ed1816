#include <QTest>
#include <QWidget>

template <typename T>
T *Find(QWidget *parent, const QString &name)
{
    T *child = parent ? parent->findChild<T *>(name) : nullptr;
    if (!child)
        qWarning("control not found: %s", qPrintable(name));
    return child;
}
