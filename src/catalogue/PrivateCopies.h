#pragma once

#include <QString>

// The private SQLite copies the engine reads instead of a catalogue file (of
// an Access file, or of a SQLite file whose text columns heed letter case).
//
// One copy is kept per catalogue file and version in the user's cache
// folder (its folder readable by its owner only), and later starts on the
// same, unchanged file read it again instead of converting the file anew;
// the copies of the eight catalogues used last are kept.
// A copy is made under a name of its process ("qelt-catalogue-<pid>-*",
// mode 0600) and renamed for keeping only once whole:
//  - a copy in the making is removed when it fails, and on SIGINT, SIGTERM,
//    SIGHUP and SIGQUIT before the process ends as the signal asks;
//  - a process ended without a chance to do that (SIGKILL, a crash, a power
//    cut) leaves it, and the next process to make or read a copy removes
//    those of processes that no longer run.
// Where no cache folder can be made, copies are made in the temporary
// folder, kept by nobody and removed when the catalogue is closed.
namespace PrivateCopies {

// The folder copies are made in: the cache folder (QELT_CATALOGUE_COPIES
// names another, for tests), or the temporary folder when it cannot be
// made for its owner only.
QString folder();

// Makes a new, empty file (mode 0600) in folder() for a copy and returns
// its path; empty with why when it cannot.
QString create(QString *error);

// Removes a copy that create() made and forgets it.
void remove(const QString &path);

// Removes the copies of processes that no longer run. The first create()
// or kept() of a process does it.
void removeOrphans();

// The copy kept of the file `source` at the given identity (see
// VerifiedCatalogues::identity) made the given way ("jet", "nocase");
// empty when there is none.
QString kept(const QString &source, const QString &identity, const QString &kind);

// Keeps a whole copy that create() made for that file, identity and way,
// in place of the copies kept of the file's earlier versions. Returns the
// copy's new path (the caller no longer removes it), or empty when copies
// are not kept (no cache folder) and the caller removes it as before.
QString keep(const QString &copy, const QString &source, const QString &identity, const QString &kind);

// The prefix of the name of every copy in the making.
QString namePrefix();

} // namespace PrivateCopies
