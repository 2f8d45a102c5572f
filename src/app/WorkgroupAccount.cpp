/*
 * Resolves the account from the user's QSettings, falling back to the built-in default separately
 * for the name and for the password when its key is absent.
 */
#include "app/WorkgroupAccount.h"

#include "app/WorkgroupDefaults.h"

#include <QSettings>

WorkgroupAccount WorkgroupAccount::defaults()
{
    return {QString::fromUtf8(WorkgroupDefaults::user), QString::fromUtf8(WorkgroupDefaults::password)};
}

WorkgroupAccount WorkgroupAccount::fromSettings()
{
    const WorkgroupAccount d = defaults();
    const QSettings settings(QStringLiteral("QELT"), QStringLiteral("QELT Price List"));
    return {settings.value(QStringLiteral("workgroup/user"), d.user).toString(),
            settings.value(QStringLiteral("workgroup/password"), d.password).toString()};
}
