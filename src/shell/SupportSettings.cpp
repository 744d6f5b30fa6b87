/*
 * Builds the settings for error-report mail. defaults() gives fixed local values.
 * fromEnvironment() starts from these, takes the default server from the data layer, and replaces
 * each mail setting with its ZELT_SUPPORT_* variable when that variable holds text that is not
 * blank.
 */
#include "shell/SupportSettings.h"

#include "platform/data/Server.h"

#include <QtGlobal>

namespace zelt::shell {

namespace {
void take(QString& target, const char* variable) {
    // The value is trimmed. An unset or blank variable leaves the target's current value in place.
    const QString value = qEnvironmentVariable(variable).trimmed();
    if (!value.isEmpty())
        target = value;
}
} // namespace

SupportSettings SupportSettings::defaults() {
    SupportSettings s;
    s.defaultServer = QString::fromLatin1(data::ServerSpec::kEmbeddedDefault);
    s.mailHost = QStringLiteral("localhost");
    s.mailPort = 25;
    s.sender = QStringLiteral("zelt-import@localhost");
    s.mailbox = QStringLiteral("support@localhost");
    return s;
}

SupportSettings SupportSettings::fromEnvironment() {
    SupportSettings s = defaults();
    s.defaultServer = data::ServerSpec::defaultServerText();
    take(s.mailHost, "ZELT_SUPPORT_SMTP_HOST");
    bool ok = false;
    const int port = qEnvironmentVariable("ZELT_SUPPORT_SMTP_PORT").trimmed().toInt(&ok);
    // "587" gives 587. "0", "70000" or "abc" keep port 25.
    if (ok && port > 0 && port < 65536)
        s.mailPort = port;
    take(s.mailAccount, "ZELT_SUPPORT_SMTP_ACCOUNT");
    // A password may hold blanks at its ends: taken as set.
    if (qEnvironmentVariableIsSet("ZELT_SUPPORT_SMTP_PASSWORD"))
        s.mailPassword = qEnvironmentVariable("ZELT_SUPPORT_SMTP_PASSWORD");
    take(s.sender, "ZELT_SUPPORT_SENDER");
    take(s.mailbox, "ZELT_SUPPORT_MAILBOX");
    return s;
}

} // namespace zelt::shell
