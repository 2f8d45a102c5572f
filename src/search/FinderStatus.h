#pragma once

#include "catalogue/ProductTypes.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// How a text search or a step of the selection guide ended. The main window
// words it on its status line; the command-line tool words it in its
// messages and takes its exit status from it.
enum class FinderStatus {
    Found,         // rows were handed on
    NothingFound,  // the query ran and found no rows
    NoProductType, // no product type is ticked: nothing was asked
    QueryFailed,   // the catalogue's query failed; the detail says why
    Unreadable,    // the catalogue is damaged or cannot be read; the detail says so, naming the file
};

class Catalogue;

struct FinderResult
{
    FinderStatus status = FinderStatus::NothingFound;
    QString detail; // QueryFailed: the engine's message; Unreadable: the catalogue's words

    bool failed() const
    {
        return status == FinderStatus::NoProductType || status == FinderStatus::QueryFailed
               || status == FinderStatus::Unreadable;
    }

    // A query of the catalogue failed with this message: Unreadable when the
    // file itself failed it (damage, a lock, a read error), QueryFailed else.
    static FinderResult queryFailed(const Catalogue &db, const QString &message);
};

// The ticked product type boxes (bit i: box i of ProductTypeBoxes), which
// decide the parts that the searches and the guide list.
class TickedTypes
{
public:
    TickedTypes() = default;
    explicit TickedTypes(uint32_t boxMask) : m_mask(boxMask) {}
    // The boxes that admit these product types.
    static TickedTypes ofTypes(const QList<int> &types);
    // The product type that each box admits, box by box.
    static const std::vector<int> &boxTypes();

    uint32_t mask() const { return m_mask; }
    bool none() const { return m_mask == 0; }
    // The queries' condition on the product type, box by box (the window's
    // AndCatProductType); empty when no box is ticked.
    QString sqlFilter() const;

private:
    uint32_t m_mask = 0;
};
