#pragma once

#include <QList>
#include <QString>

class Catalogue;

// Which part an order code is of: the one rule that the text search, the
// read-back of whole order codes and the catalogue check follow. A code is
// of a configurable part (one with a "SuffixWidth" row) when the part
// number and the part's separator begin it, letter case ignored as the
// catalogue ignores it.
namespace OrderCodeParts {

struct Candidate
{
    QString item;      // the part number as the catalogue writes it
    QString separator; // the text between part number and suffix
    QString suffix;    // what follows the separator in the code (may be empty)
};

// Every part whose number and separator begin `code` (blanks around it
// removed), the longest part numbers first; parts whose numbers differ in
// letter case alone are each listed. False, with the reason, when the
// catalogue cannot be read.
bool of(Catalogue &db, const QString &code, QList<Candidate> &found, QString *error);

} // namespace OrderCodeParts
