#pragma once

#include "search/PartLines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Catalogue;

// The parts that the text search can find, read once from the catalogue in
// the search's order (product group, then description, letter case ignored),
// with their list lines (PartLines) and case-folded texts, both held as
// UTF-8 in one block each. A search then only filters
// them by product type and text, which keeps each keystroke far below a frame
// even for very large catalogues. The catalogue never changes while open, so
// one load serves the whole session.
//
// The rows are exactly those of the search's query without its text and type
// conditions, in its order; the two tables are read with plain scans and
// joined and sorted here, by the catalogue engine's own comparison rules,
// which is many times faster than the engine's join and sort.
class PartSearchIndex
{
public:
    // The list lines, shared with the lists that show a selection of them.
    using SharedLines = std::shared_ptr<const PartLines>;

    // Reads the searchable parts. typeTags[i] is the product type that type
    // box i admits. False with the engine's message when a query fails. A
    // thread of its own reads over a connection of its own
    // (Catalogue::openReader).
    bool load(Catalogue &db, const std::vector<int> &typeTags, QString *error);
    bool isLoaded() const { return m_loaded; }
    int size() const { return static_cast<int>(m_slot.size()); }

    // The list line of every part, in the search's order.
    const SharedLines &lines() const { return m_lines; }

    // Readies the folded texts that searches with a text look through (they
    // are ready once loaded: nothing is left to do).
    void prepareTextSearch() {}

    // The rows whose type box is in typeMask (bit i = box i) and whose part
    // number or description holds foldedText (case-folded; empty matches
    // all), in order. keepGoing is asked after every checkEvery rows found;
    // when it answers false the search stops and the result is false.
    bool filter(uint32_t typeMask, const QString &foldedText, std::vector<int> &rows,
                const std::function<bool()> &keepGoing, int checkEvery);

    // The rows whose type box is in typeMask and whose part number is exactly
    // foldedItem (case-folded), in order.
    void rowsOfPart(uint32_t typeMask, const QString &foldedItem, std::vector<int> &rows);

    // The list line of one part: part number, tab, description padded or cut
    // to 60 characters, tab, product type, tab.
    static QString partLine(const QString &item, const QString &description, const QString &prodType);

private:
    bool m_loaded = false;
    // The lines, with the folded texts that the search looks through.
    SharedLines m_lines;
    std::vector<int8_t> m_slot; // type box admitting the part, -1 for none
};
