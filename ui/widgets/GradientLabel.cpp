/*
 * Paints a vertical gradient under the label's text and tracks the left button in m_pressed, which
 * endColour reads so each repaint shows the ends green at rest or red while held. pressed fires on
 * the press; released fires only when the release lands inside the label.
 */
#include "ui/widgets/GradientLabel.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor Green(0, 128, 0);
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);
} // namespace

GradientLabel::GradientLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

QColor GradientLabel::endColour() const
{
    return m_pressed ? Red : Green;
}

void GradientLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    m_pressed = true;
    update();
    emit pressed();
}

void GradientLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    m_pressed = false;
    update();
    // Let go elsewhere, the press is taken back, as with any button.
    if (rect().contains(event->position().toPoint()))
        emit released();
}

void GradientLabel::paintEvent(QPaintEvent *event)
{
    {
        // The painter lives in this block so that it ends before QLabel::paintEvent opens its own
        // painter on the same widget to draw the text over the gradient.
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0.0, endColour());
        gradient.setColorAt(0.5, Yellow);
        gradient.setColorAt(1.0, endColour());
        painter.fillRect(rect(), gradient);
        painter.setPen(QColor(0, 96, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QLabel::paintEvent(event);
}
