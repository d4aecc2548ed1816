#pragma once
// A label that serves as a button: a green-yellow-green gradient at rest,
// red at the ends while the left mouse button is held on it. It acts when
// the button is released over it.

#include <QLabel>

class GradientLabel : public QLabel {
    Q_OBJECT
public:
    explicit GradientLabel(QWidget *parent = nullptr);

    bool isPressed() const { return m_pressed; }
    // The colour of the gradient's two ends, as now drawn.
    QColor endColour() const;

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};
