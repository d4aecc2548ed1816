/*
 * Starts the desktop calculator and opens the settings' chat link through an OutsidePrograms
 * object. That object is the installed one or, when none is installed, a built-in one that calls
 * QProcess and QDesktopServices.
 */
#include "core/base/OutsidePrograms.h"

#include "core/store/Settings.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {
class DesktopPrograms : public OutsidePrograms {
public:
    bool startDetached(const QString &program) override { return QProcess::startDetached(program, {}); }
    bool openLink(const QUrl &link) override { return QDesktopServices::openUrl(link); }
};

OutsidePrograms *g_programs = nullptr;

OutsidePrograms &programs()
{
    // Made on first use and kept for the whole process; an installed object, while set, is used
    // instead.
    static DesktopPrograms desktop;
    return g_programs ? *g_programs : desktop;
}

// GNOME, KDE, GTK, MATE, Qalculate and plain X, in that order.
const char *const Calculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
} // namespace

void SetOutsidePrograms(OutsidePrograms *outside)
{
    g_programs = outside;
}

QString FindCalculator()
{
    // The list's order decides: the first name found on PATH is returned, and later names are not
    // searched.
    for (const char *name : Calculators) {
        QString path = QStandardPaths::findExecutable(QString::fromUtf8(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void StartCalculator()
{
    const QString calculator = FindCalculator();
    if (!calculator.isEmpty())
        programs().startDetached(calculator);
}

void OpenChatLink()
{
    programs().openLink(QUrl(store::ChatLink()));
}
