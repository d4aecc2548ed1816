#pragma once
// The program's date box: a date edit whose calendar drops down whole.
// Qt sizes the drop-down by the calendar's own size hint, which counts the
// font but not the borders and paddings the skin gives the day grid, so
// the last week row fell below the drop-down's edge. Every date box of the
// forms is one of these.

#include <QDateEdit>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);
};
