#pragma once

#include <QString>
#include <QStringList>

namespace Sql {
class Database;
}

// Catalogues made by other tools (the sqlite3 shell, a script) may declare
// their text columns plainly, so that SQLite compares them letter case and
// all. The program needs the catalogue's own comparison (every letter's
// case ignored) in comparisons, joins and ORDER BY; such a file is read
// through a private copy whose text columns are declared that way.
namespace CaseColumns {

// The text columns that the program reads and whose declared comparison
// heeds letter case, as "Table.Column".
QStringList of(Sql::Database &db);

// Copies every table of the SQLite file `source`, with its rows and
// indexes, into a new file `dest` whose text columns ignore letter case.
bool copyIgnoringCase(const QString &source, const QString &dest, QString *error);

} // namespace CaseColumns
