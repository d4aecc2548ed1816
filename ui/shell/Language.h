#pragma once
// The program speaks Chinese (China) whatever the environment's locale:
// calendars, Qt's own dialogs and the texts of numbers and dates.

// Sets the default locale and installs Qt's translation where the system
// has one. Called once, after the application object exists and before
// the first window opens. Stored values do not depend on it: the store
// writes numbers and dates in fixed formats of its own.
void UseChineseLanguage();
