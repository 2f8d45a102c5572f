#pragma once

#include "finder/ListBoxModel.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class Catalogue;

// The parts that the text search can find, read once from the catalogue in
// the search's order, with their list lines and case-folded texts. A search
// then only filters them by product type and text, which keeps each
// keystroke far below a frame even for very large catalogues. The catalogue
// never changes while open, so one load serves the whole session.
class PartSearchIndex
{
public:
    // Reads the rows of sql (columns Item, PartDes and PT, in the order the
    // search lists them). typeTags[i] is the product type that type box i
    // admits. False with the engine's message when the query fails.
    bool load(Catalogue &db, const QString &sql, const std::vector<int> &typeTags, QString *error);
    bool isLoaded() const { return m_loaded; }
    int size() const { return static_cast<int>(m_slot.size()); }

    // The list line of every part, in the search's order.
    const ListBoxModel::SharedLines &lines() const { return m_lines; }

    // The rows whose type box is in typeMask (bit i = box i) and whose part
    // number or description holds foldedText (case-folded; empty matches
    // all), in order. keepGoing is asked after every checkEvery rows found;
    // when it answers false the search stops and the result is false.
    bool filter(uint32_t typeMask, const QString &foldedText, std::vector<int> &rows,
                const std::function<bool()> &keepGoing, int checkEvery) const;

    // The list line of one part: part number, tab, description padded or cut
    // to 60 characters, tab, product type, tab.
    static QString partLine(const QString &item, const QString &description, const QString &prodType);

private:
    bool m_loaded = false;
    ListBoxModel::SharedLines m_lines;
    // Per part: the folded part number, '\n', the folded description, '\n'.
    // A text without a line break can only be found inside one of the two.
    QString m_folded;
    std::vector<int> m_start;   // where each part's texts begin; one more at the end
    std::vector<int> m_itemLen; // length of the folded part number
    std::vector<int8_t> m_slot; // type box admitting the part, -1 for none
};
