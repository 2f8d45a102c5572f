#pragma once

#include <QString>

struct sqlite3;

// Jet SQL on SQLite.
namespace JetSql {

// Rewrites the catalogue's Jet SQL for SQLite: DISTINCTROW is dropped and the
// yes/no literals True and False are read the way Jet stores them (any
// non-zero number is Yes). Text in quotes is never touched. Brackets,
// backticks and nested joins are understood by SQLite as they stand.
QString translate(const QString &jetSql);

// Installs Jet's text comparison on a connection: the NOCASE collation that
// the catalogue's text columns declare ignores the case of every letter (not
// only ASCII), and LIKE takes Jet's wildcards (* ? # [list]) and ignores case
// the same way.
bool installTextComparison(sqlite3 *db);

// Jet's LIKE: pattern with * ? # [a-z] [!x]; letters compared ignoring case.
bool like(const QString &value, const QString &pattern);

// A LIKE pattern that matches the text literally anywhere ("*text*").
QString containsPattern(const QString &text);

// Ignoring the case of every letter: the key that equal texts share.
QString foldCase(const QString &text);

// The collation's order: <0, 0, >0.
int compareText(const QString &a, const QString &b);

} // namespace JetSql
