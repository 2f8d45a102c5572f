#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class Catalogue;

// The selection guide's classification held in memory: every part with its
// category, inputs, functions and outputs, their titles ranked by the
// catalogue's text comparison. A guide step then walks the rows its query
// would join, in the order the query's plan visits them (an input's rows by
// the input index, then each part's functions and outputs), and sorts them by
// the query's ORDER BY, so that it lists what the query lists in a fraction
// of the time. A catalogue whose classification holds anything the walk does
// not model exactly (group codes that are not whole numbers, titles that are
// not text) leaves the index unusable and the guide queries the catalogue.
class GuideIndex
{
public:
    // Reads the classification from the catalogue (a thread of its own reads
    // over a connection of its own, Catalogue::openReader). typeTags[i] is
    // the product type that type box i admits. False with the engine's
    // message when a query fails; true but not usable for a catalogue it
    // cannot model.
    bool load(Catalogue &db, const std::vector<int> &typeTags, QString *error);
    bool usable() const { return m_usable; }

    struct Line
    {
        QString text;  // the title, or the part number for products
        QString key;   // the group code as listed (empty for products)
        int part = -1; // for products: the part
    };
    // Step 0: the functions of an input; step 1: the outputs of an input and
    // function; step 2: the products of all three. Consecutive rows of one
    // key make one line, as the step lists them.
    std::vector<Line> functions(uint32_t typeMask, long long input) const;
    std::vector<Line> outputs(uint32_t typeMask, long long input, long long function) const;
    std::vector<Line> products(uint32_t typeMask, long long input, long long function, long long output) const;

    QString item(int part) const;
    // Where the part's row lies in its table (its description is read by it).
    long long rowid(int part) const { return m_parts[size_t(part)].rowid; }
    QString typeText(int part) const { return m_types.value(m_parts[size_t(part)].type); }

private:
    struct Group
    {
        long long code;
        int title; // index into m_titles
    };
    // The parts that stand in an input group (the only ones a step lists).
    struct Part
    {
        long long rowid = 0;
        uint32_t item = 0, itemSize = 0; // its part number in m_items
        int rank = 0;                    // by ProdType, BoxStock, ProdGrp, Sort
        uint16_t type = 0;               // index into m_types
        int8_t slot = -1;                // type box admitting it; -1 also for a part without its rows
    };
    struct Loader;
    struct InputRow
    {
        int rowid;
        int part;
        int title;
    };
    struct Row
    {
        uint64_t packed;      // t1 to rank in one number, when they fit in it
        int t1, t2, t3, rank; // ranks of the sort columns
        int seq;              // visiting order
        long long key;
        int title;
        int part;
    };
    template <typename Take> std::vector<Row> walk(uint32_t typeMask, long long input, const Take &take) const;
    std::vector<Line> groupLines(const std::vector<Row> &rows) const;

    bool m_usable = false;
    std::vector<Part> m_parts;
    QByteArray m_items; // the parts' numbers in UTF-8
    // Each part's functions and outputs (by rowid): those of part p from
    // m_functionsAt[p] to m_functionsAt[p + 1].
    std::vector<Group> m_functions, m_outputs;
    std::vector<uint32_t> m_functionsAt, m_outputsAt;
    QHash<long long, std::vector<InputRow>> m_inputs; // by input code, in rowid order
    QStringList m_titles;
    std::vector<int> m_titleRank;
    int m_titleBits = 0, m_rankBits = 0; // bits of the largest title rank and part rank
    QStringList m_types;
};
