#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class Catalogue;

// What a part's order code looks like, read from its option rows: the
// part number, its separator and a suffix of a fixed number of characters.
// Used wherever an order code comes from outside (a customer's code, a
// batch line, the text search) to find the part and the suffix in it.
namespace OrderCodeFormat {

struct Suffix
{
    bool found = false; // the part has a well-formed "SuffixWidth" row
    int width = 0;      // positions of the suffix
    int length = 0;     // characters the suffix holds (width + digits - 1)
    QString separator;
};

// The part's "SuffixWidth" row, as the wizard reads it.
Suffix suffixOf(Catalogue &db, const QString &item);

// The suffix in `text` when it is a whole order code of the part (the part
// number and separator lead it, letter case ignored as the catalogue
// ignores it; for a part whose suffix has no positions, the part number
// alone); otherwise the text itself. Blanks around it are removed.
QString suffixPart(const QString &item, const Suffix &format, const QString &text);

// The parts whose order code `code` can be (OrderCodeParts' rule): the
// longest part numbers of the catalogue that, with their separators, begin
// the code. More than one only when the catalogue holds part numbers that
// differ in letter case alone.
struct Candidates
{
    QStringList items; // the part numbers as the catalogue writes them
    int prefixLength = 0;
    bool withoutSuffix = false; // nothing follows the separator
    // The shorter part numbers whose number and separator begin the code
    // as well, longest first: the code may be a complete code of one of
    // them.
    QStringList shorter;
};
Candidates partsOfCode(Catalogue &db, const QString &code);

// Per suffix position (index 0 is position 1), the characters that some
// option or typed number of the part can write there, in upper case as a
// code read back holds them. Directive rows and
// superseded options count as well ("Double", the defaults, the
// replacements).
// With `Writers::CurrentOptions`, only what a code the wizard builds today
// can hold: superseded rows and their replacements left out.
enum class Writers { AllRows, CurrentOptions };
QList<QSet<QChar>> writableCharacters(Catalogue &db, const QString &item, int width,
                                      Writers writers = Writers::AllRows);

} // namespace OrderCodeFormat
