#pragma once
// Every text the program keeps (a product's name, a customer, a remark, a
// user name) is one line, and the exact lookups compare it whole. A paste
// from a spreadsheet cell brings "胶带\n", a row of cells "胶带\tM6\t个":
// kept as they come, they would be a second 胶带 that no lookup finds and
// the lists draw on two lines. So no line break or tab ever stands in a
// one-line box, whether pasted, dropped or sent by an input method: the
// lines are joined, nothing typed is lost.

#include <QString>

// The one-line form of a text: each run of line breaks and tabs inside it
// becomes one blank, and those at its start and end go ("胶带\n" is
// "胶带", "北京市\r\n朝阳区" is "北京市 朝阳区"). Blanks are kept as
// they are. `caret`, when given, is moved along with the text it stands in.
QString OneLine(const QString &text, int *caret = nullptr);

// Holds every one-line text box of the application to OneLine, the edit
// field of every editable combo box too, for what the user puts in and
// for what the program writes there. Installed once, on the application,
// before the first window: boxes made later are caught as they appear.
// A box's own input restriction (numbers only) still applies, to the
// joined text.
void KeepTextBoxesOnOneLine();
