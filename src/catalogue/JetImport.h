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

// How an import ended, for callers that judge the reader rather than the
// file (its fuzz target): a refusal of a damaged file is the reader doing
// its work; a reader that stopped on its own or was stopped is not.
enum class Outcome {
    Copied,
    Refused,       // the file cannot be used: missing, damaged, or its copy does not hold what was announced
    ReaderMissing, // no reader to run, it could not be started, or no file could be made for its copy
    ReaderStopped, // the reader crashed, ended without its report (a sanitizer's), or before it was done
    TimedOut,      // the reader was stopped at its time or idle limit
    OutOfMemory,   // the reader needed more memory than it may use
};

struct Report
{
    Outcome outcome = Outcome::Refused;
    QByteArray readerErrors; // the last part of what the reader wrote to standard error
};

// True and the path of the new SQLite file (which the caller removes when it
// is done with it, with PrivateCopies::remove); false and an error naming the
// Access file otherwise.
bool toSqlite(const QString &jetPath, QString *sqlitePath, QString *error, const Progress &progress = {},
              Report *report = nullptr);

} // namespace JetImport
