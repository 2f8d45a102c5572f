/*
 * Maps numeric product type codes to the names shown for them, and lists the types whose
 * main-window boxes start ticked. The Value overload reduces Null and numbers that are not whole
 * to code 0, which no case names, so they get the default name.
 */
#include "catalogue/ProductTypes.h"

QString ProdTypeName(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Premier");
    case 2: return QStringLiteral("Standard");
    case 3: return QStringLiteral("Niche");
    case 4: return QStringLiteral("Traditional");
    case 5: return QStringLiteral("Phase-out");
    case 6: return QStringLiteral("Support Item");
    case 7: return QStringLiteral("QELT not defined");
    case 8: return QStringLiteral("Service Item");
    case 18: return QStringLiteral("QELT Accessory");
    case 19: return QStringLiteral("Value Added Accessory");
    case 20: return QStringLiteral("Preferred Accessory");
    case 21: return QStringLiteral("Standard Accessory");
    case 22: return QStringLiteral("Phase Out Accessory");
    case 25: return QStringLiteral("Discontinued Accessory");
    case 99: return QStringLiteral("Discontinued");
    default: return QStringLiteral("Product Type not defined");
    }
}

QString ProdTypeName(const Value &prodType)
{
    if (prodType.isNull())
        return ProdTypeName(0);
    // Whole values of any stored kind match: 20.0 gives "Preferred Accessory", while 20.5 fails
    // the check below and gives "Product Type not defined".
    const double d = prodType.toDouble();
    // Compared numerically: 1.5 equals no code.
    if (d != static_cast<double>(static_cast<int>(d)))
        return ProdTypeName(0);
    return ProdTypeName(static_cast<int>(d));
}

QList<int> ProductTypesTickedAtStart()
{
    // Follows the boxes' index order, not code order: the table yields {1, 2, 3, 20, 18, 19}.
    QList<int> types;
    for (const ProductTypeBox &b : ProductTypeBoxes)
        if (b.tickedAtStart)
            types.append(b.prodType);
    return types;
}
