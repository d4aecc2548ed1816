#pragma once
// The input restrictions of number boxes. What the program writes into a
// box is shown as it comes; only what the user types or pastes is held to
// the restriction, and a paste that breaks it is refused whole, so that a
// number never comes in half.

class QLineEdit;

// Quantities and prices: digits, one decimal point and a leading minus sign
// (so that a negative value shown by the program can still be corrected by
// typing).
void AllowDecimalInputOnly(QLineEdit *box);

// Phone numbers and the like: digits and nothing else.
void AllowDigitsOnly(QLineEdit *box);
