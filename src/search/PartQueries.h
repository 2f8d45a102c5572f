#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Catalogue;

// The text search's part queries run straight against the catalogue, one row
// at a time, with the catalogue's values whole (the lists cut descriptions to
// their padded width). PartSearch answers the command-line tool from them;
// the window uses the order code look-up of its text search.
namespace PartQueries {

struct Row
{
    QString item;
    QString description; // whole, as the catalogue holds it
    QString type;        // the product type as listed
};

// Called for each row in order; false stops the query.
using RowFunction = std::function<bool(const Row &)>;

// The text search's query: type filter as TickedTypes::sqlFilter gives it;
// with a search text, two "?" take the text's LIKE pattern.
QString textSearchSql(const QString &typeFilter, bool withText);

// The text search's rows for a search text (trimmed as the window trims it)
// and a product type filter as TickedTypes::sqlFilter gives it, in the search
// list's order. Rows are handed on as the catalogue yields them, so memory
// stays at what the sort of the answer needs. False with the engine's message
// when the query fails.
bool textSearch(Catalogue &db, const QString &typeFilter, const QString &text, const RowFunction &row, QString *error);

// The rows that the text search lists for exactly this part number (letter
// case ignored): the part that a whole order code names.
bool partRows(Catalogue &db, const QString &typeFilter, const QString &item, const RowFunction &row, QString *error);

// The part numbers that a whole order code begins with, each followed by its
// own part's separator (letter case ignored), longest first. Only parts with
// an order code (a suffix-width row) count.
QStringList orderCodeParts(Catalogue &db, const QString &text, QString *error);

} // namespace PartQueries
