#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <string>

struct sqlite3;

// The catalogue's text comparison, as the maker's Access database compares
// texts: the case of every letter is ignored, not only that of ASCII
// letters, code point by code point (simple case folding), and texts are
// ordered by the UTF-16 code units of their folded forms.
//
// This is the one place that knows it. The SQL side (the NOCASE collation
// that the catalogue's text columns declare, LIKE and qelt_contains) is
// installed from here, and whatever the program folds, orders or joins in
// memory (the search index, the guide index, the price list, the wizard)
// calls the same functions, so that the two can never disagree.
namespace TextCompare {

// The text with every letter's case ignored: the form that equal texts
// share. Quick for plain ASCII.
QString fold(QStringView text);
// The same for text in UTF-8 (a malformed sequence reads as U+FFFD, as the
// collation reads it).
QString foldUtf8(QByteArrayView utf8);
// A catalogue text in UTF-8 as the program holds it: each malformed
// sequence reads as one U+FFFD, as the collation reads it, so that texts
// compare alike in memory and in SQL.
QString fromUtf8(QByteArrayView utf8);
// Appends the folded form of a UTF-8 text to key, in UTF-8 (keys that join
// rows the way the collation compares them).
void appendFolded(std::string &key, QByteArrayView utf8);

// The collation's order: <0, 0, >0.
int compare(QStringView a, QStringView b);
// The same for texts in UTF-8: what SQL's NOCASE runs.
int compareUtf8(QByteArrayView a, QByteArrayView b);

// Whether value holds foldedText (already folded) anywhere, every letter's
// case ignored: LIKE '*text*' with the text's wildcards escaped. What
// SQL's qelt_contains(value, folded text) runs.
bool containsFolded(QByteArrayView valueUtf8, QStringView foldedText);

// Jet's LIKE: pattern with * ? # [a-z] [!x]; letters compared ignoring case.
bool like(const QString &value, const QString &pattern);

// A LIKE pattern that matches the text literally anywhere ("*text*").
QString containsPattern(const QString &text);

// A value as ORDER BY ranks it in a text column: Nulls first, then numbers
// by value, then texts by the collation (their folded forms), then anything
// else (blobs) by their bytes.
struct SortKey
{
    enum class Rank { Null, Number, Text, Other };
    Rank rank = Rank::Null;
    double number = 0;
    QString folded; // Text: the folded text; Other: the bytes as they are

    int compare(const SortKey &other) const;
};

// Installs the comparison on a connection: the NOCASE collation, LIKE with
// Jet's wildcards, and qelt_contains(value, folded text). False when the
// engine refuses one.
bool install(sqlite3 *db);

} // namespace TextCompare
