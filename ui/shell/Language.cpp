/*
 * Makes Chinese (China) the default locale and, once per run, installs Qt's base translation when
 * it loads.
 */
#include "ui/shell/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void UseChineseLanguage()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // Static, so the translator outlives this call while installed.
    static QTranslator qtTranslator;
    if (qtTranslator.isEmpty()
        && qtTranslator.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
}
