#pragma once

#include "catalogue/TextCompare.h"

#include <QString>

// Jet SQL on SQLite.
namespace JetSql {

// Rewrites the catalogue's Jet SQL for SQLite: DISTINCTROW is dropped and the
// yes/no literals True and False are read the way Jet stores them (any
// non-zero number is Yes). Text in quotes is never touched. Brackets,
// backticks and nested joins are understood by SQLite as they stand.
QString translate(const QString &jetSql);

// Jet's text comparison (letter case ignored, LIKE with Jet's wildcards)
// lives in TextCompare, which the connections install; these are its names
// for the code that reads Jet SQL's results.

// Jet's LIKE: pattern with * ? # [a-z] [!x]; letters compared ignoring case.
inline bool like(const QString &value, const QString &pattern)
{
    return TextCompare::like(value, pattern);
}

// A LIKE pattern that matches the text literally anywhere ("*text*").
inline QString containsPattern(const QString &text)
{
    return TextCompare::containsPattern(text);
}

// Ignoring the case of every letter: the key that equal texts share.
inline QString foldCase(const QString &text)
{
    return TextCompare::fold(text);
}

// The collation's order: <0, 0, >0.
inline int compareText(const QString &a, const QString &b)
{
    return TextCompare::compare(a, b);
}

} // namespace JetSql
