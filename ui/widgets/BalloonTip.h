#pragma once
// A balloon tip: a short explanation that pops up beside a control while
// the mouse moves over it, and goes away by itself.

#include <QObject>
#include <QString>

class QWidget;

class BalloonTip : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Pops the tip up pointing at the middle of `anchor`'s lower edge.
    void popUp(QWidget *anchor, const QString &text);
};
