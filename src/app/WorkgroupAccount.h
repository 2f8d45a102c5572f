#pragma once

#include <QString>

// The account under which the catalogue is opened. It is read from the
// settings (organisation "QELT", application "QELT Price List", keys
// "workgroup/user" and "workgroup/password"); the build's account is the
// default. The password is never logged or shown.
struct WorkgroupAccount
{
    QString user;
    QString password;

    static WorkgroupAccount defaults();
    static WorkgroupAccount fromSettings();
};
