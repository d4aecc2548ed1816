#pragma once
// Programs outside this one: the desktop calculator and links handed to the
// desktop's handler. What actually starts them can be replaced
// (SetOutsidePrograms, below), so that tests record the request instead of launching
// anything.

#include <QString>
#include <QUrl>

class OutsidePrograms {
public:
    virtual ~OutsidePrograms() = default;
    // Starts the program without waiting for it; false when it did not start.
    virtual bool startDetached(const QString &program) = 0;
    // Hands the link to the handler the desktop has for its scheme.
    virtual bool openLink(const QUrl &link) = 0;
};

// The first of the usual desktop calculators found on PATH; empty when
// there is none.
QString FindCalculator();

// Starts that calculator. No calculator, or one that fails to start, is
// not reported: the button simply does nothing.
void StartCalculator();

// Opens the chat link of the settings; the outcome is not examined.
void OpenChatLink();

// The calculator and the links handed to the desktop. Default: started for
// real. A test records the requests. The caller keeps ownership.
void SetOutsidePrograms(OutsidePrograms *programs);
