/*
 * Maps a failed catalogue query to a finder result, and converts between the ticked product type
 * boxes, their bit mask and their SQL condition. Bit i always means box i of ProductTypeBoxes, so
 * ofTypes, boxTypes and sqlFilter agree only while that table keeps its order.
 */
#include "search/FinderStatus.h"

#include "catalogue/Catalogue.h"

FinderResult FinderResult::queryFailed(const Catalogue &db, const QString &message)
{
    const Catalogue::Failure f = db.lastFailure();
    // Only a failure that the catalogue records as neither None nor Query counts as the file's
    // own. No recorded failure also gives QueryFailed.
    const bool file = f != Catalogue::Failure::None && f != Catalogue::Failure::Query;
    return {file ? FinderStatus::Unreadable : FinderStatus::QueryFailed, message};
}

TickedTypes TickedTypes::ofTypes(const QList<int> &types)
{
    uint32_t mask = 0;
    // A product type that several boxes admit sets the bit of each of them.
    for (size_t i = 0; i < std::size(ProductTypeBoxes); ++i)
        if (types.contains(ProductTypeBoxes[i].prodType))
            mask |= 1u << i;
    return TickedTypes(mask);
}

const std::vector<int> &TickedTypes::boxTypes()
{
    static const std::vector<int> types = [] {
        std::vector<int> t;
        for (const ProductTypeBox &b : ProductTypeBoxes)
            t.push_back(b.prodType);
        return t;
    }();
    return types;
}

QString TickedTypes::sqlFilter() const
{
    QString result;
    for (size_t i = 0; i < std::size(ProductTypeBoxes); ++i) {
        if ((m_mask & (1u << i)) == 0)
            continue;
        // The condition starts with a blank so it can follow another condition; with boxes of
        // types 5 and 7 ticked it reads " AND ( (ObPartsCat.ProdType = 5) OR (ObPartsCat.ProdType
        // = 7))".
        result += result.isEmpty() ? QStringLiteral(" AND (") : QStringLiteral(" OR");
        result += QStringLiteral(" (ObPartsCat.ProdType = ") + QString::number(ProductTypeBoxes[i].prodType)
                  + QStringLiteral(")");
    }
    if (!result.isEmpty())
        result += QStringLiteral(")");
    return result;
}
