/*
 * Shows a tooltip just below the middle of a control's lower edge.
 */
#include "ui/widgets/BalloonTip.h"

#include <QToolTip>
#include <QWidget>

void BalloonTip::popUp(QWidget *anchor, const QString &text)
{
    const QPoint point(anchor->width() / 2, anchor->height());
    QToolTip::showText(anchor->mapToGlobal(point), text, anchor);
}
