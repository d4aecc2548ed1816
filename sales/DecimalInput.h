#pragma once
// Edit boxes for quantities and prices take only what can make a decimal
// number: digits, one decimal point and a leading minus sign (so that a
// negative value shown by the program can still be corrected by typing).

class QLineEdit;

void AllowDecimalInputOnly(QLineEdit *box);
