#pragma once

#include "search/FinderStatus.h"
#include "search/PartQueries.h"

#include <QString>

class Catalogue;

// The text search without the window, straight from the catalogue: the
// parts of the ticked product types whose number or description holds the
// text, in the search list's order, and how the search ended. A whole order
// code that finds nothing as text lists the part it begins with, as the
// window's list does. The window searches the same parts in memory
// (PartSearchIndex) and words its status line with statusText.
namespace PartSearch {

// Calls row for every row in order until it answers false. The text is
// trimmed as the window trims it.
FinderResult run(Catalogue &db, TickedTypes types, const QString &text, const PartQueries::RowFunction &row);

// What the status line says when a search ended so; empty when it listed
// its rows (found or not).
QString statusText(const FinderResult &result);

} // namespace PartSearch
