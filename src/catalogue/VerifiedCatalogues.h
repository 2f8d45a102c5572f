#pragma once

#include <QString>

// Checking a whole catalogue file for damage reads every page of it; the
// result is remembered against the file's identity (device, inode, size,
// modification and change times, SQLite's change counter), so that later
// starts on the same, unchanged file do not pay for it again. Any write to
// the file changes its change time, which no program can set back.
//
// The memory is a small settings file in the user's cache folder
// (QELT_VERIFIED_CATALOGUES names another file, for tests).
namespace VerifiedCatalogues {

// The identity of a regular file; empty when it cannot be read.
QString identity(const QString &path);

bool isRemembered(const QString &path, const QString &identity);
void remember(const QString &path, const QString &identity);

} // namespace VerifiedCatalogues
