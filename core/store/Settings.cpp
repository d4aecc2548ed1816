/*
 * Each setting comes first from a secret already taken out of the environment, then from the
 * environment, then from a built-in default. TakeSecretsFromEnvironment fills the in-memory table,
 * and setting consults it first, so the accessors give the same value after the variables are
 * unset.
 */
#include "core/store/Settings.h"

#include <QHash>
#include <QtGlobal>

namespace store {

namespace {
const char *const Secrets[] = {"LANHE_DB_PASSWORD", "LANHE_ADMIN_DEFAULT_PASSWORD"};

// The secrets taken out of the environment, by name.
QHash<QByteArray, QByteArray> &takenSecrets()
{
    static QHash<QByteArray, QByteArray> taken;
    return taken;
}

QByteArray setting(const char *name, const char *fallback)
{
    // A taken secret wins over the environment: a value set again after the take is seen only
    // after the next take.
    if (const auto taken = takenSecrets().constFind(name); taken != takenSecrets().cend())
        return *taken;
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray(fallback);
}
} // namespace

void TakeSecretsFromEnvironment()
{
    for (const char *name : Secrets) {
        if (!qEnvironmentVariableIsSet(name))
            continue;
        takenSecrets().insert(name, qgetenv(name));
        qunsetenv(name);
    }
}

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

QString SettingsProblem()
{
    // size() counts UTF-16 code units of the decoded text.
    if (AdminDefaultPassword().size() > PasswordMaxLength)
        return QStringLiteral(
                   "环境变量 LANHE_ADMIN_DEFAULT_PASSWORD 的值超过 %1 个字符：登陆窗口的密码框最多只能输入 %1 "
                   "个字符，admin 将无法登陆。请把它改为不超过 %1 个字符后再启动。")
            .arg(PasswordMaxLength);
    return {};
}

} // namespace store
