/*
 * Each setting comes from its environment variable when that is set, even to an empty value, and
 * otherwise from the fallback given here.
 */
#include "store/Settings.h"

#include <QtGlobal>

namespace store {

namespace {
QByteArray setting(const char *name, const char *fallback)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray(fallback);
}
} // namespace

QByteArray DatabasePassword()
{
    return setting("LANHE_DB_PASSWORD", "kw.*~.36");
}

QString AdminDefaultPassword()
{
    return QString::fromUtf8(setting("LANHE_ADMIN_DEFAULT_PASSWORD", "572946"));
}

QString ChatLink()
{
    return QString::fromUtf8(setting("LANHE_CHAT_LINK", "https://im.qq.com/"));
}

} // namespace store
