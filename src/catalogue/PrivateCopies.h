#pragma once

#include <QString>

// The private SQLite copies the engine reads instead of a catalogue file (of
// an Access file, or of a SQLite file whose text columns heed letter case).
// They lie in the temporary folder, readable by their owner only, and are
// named after the process that made them ("qelt-catalogue-<pid>-*"):
//  - the process removes them when it closes the catalogue, and on
//    SIGINT, SIGTERM, SIGHUP and SIGQUIT before it ends as the signal asks;
//  - a process killed without a chance to do that (SIGKILL, a crash, a
//    power cut) leaves its copies, and the next one to make a copy removes
//    those of processes that no longer run.
namespace PrivateCopies {

// Makes a new, empty file (mode 0600) for a copy and returns its path;
// empty with why when it cannot.
QString create(QString *error);

// Removes a copy that create() made and forgets it.
void remove(const QString &path);

// Removes the copies of processes that no longer run. create() does it once
// per process.
void removeOrphans();

// The prefix of every copy's file name.
QString namePrefix();

} // namespace PrivateCopies
