#pragma once

#include "app/WorkgroupAccount.h"

#include <QString>

// The workgroup information file: the account name and a salted hash of its
// password (Argon2id through libsodium), as UTF-8 text:
//   QELT workgroup information file 1
//   <account name>
//   <password hash>
class Workgroup
{
public:
    // Writes the file for the account (replacing any file of that name only
    // once the new one is complete). False with a message on failure.
    static bool write(const QString &path, const WorkgroupAccount &account, QString *error);

    // True when the file holds the account and the password matches. Account
    // names ignore letter case; passwords do not. On failure the message
    // begins with the file's path.
    static bool verify(const QString &path, const WorkgroupAccount &account, QString *error);

    static const QByteArray &header();
};
