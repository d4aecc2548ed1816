#pragma once
// The decimal-number input of the quantity and price boxes: digits, one
// decimal point and a leading minus sign. Other keystrokes are refused, so
// a box never holds text that is not (the start of) a number.

class QLineEdit;

void SetDecimalInput(QLineEdit *edit);
