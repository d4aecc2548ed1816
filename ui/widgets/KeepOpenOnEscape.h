#pragma once
// Escape in a window where goods are typed in: users press it out of habit
// to close a drop-down list, and with no list open (a new name has none)
// it would close the whole window and lose everything typed. Such windows
// ignore it; an open list still closes on Escape, and the frame's close
// button still closes the window.

class QDialog;

void KeepOpenOnEscape(QDialog *dialog);
