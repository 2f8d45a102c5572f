#pragma once

#include <QString>
#include <functional>

// Reads a Jet 3 / Jet 4 / ACE (Access) file into a new SQLite file with the
// catalogue's column conventions. The reading runs in a child process with a
// time and memory limit, because damaged files can make the Access reader
// crash, loop or grow without bound. The SQLite file is used only when the
// child exits cleanly and the result passes validation.
namespace JetImport {

using Progress = std::function<void(qint64 done, qint64 total)>;

// True and the path of the new SQLite file (which the caller removes when it
// is done with it); false and an error naming the Access file otherwise.
bool toSqlite(const QString &jetPath, QString *sqlitePath, QString *error, const Progress &progress = {});

} // namespace JetImport
