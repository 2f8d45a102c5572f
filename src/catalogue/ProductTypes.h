#pragma once

#include "catalogue/Value.h"

#include <QList>
#include <QString>

// The name of a product type code; "Product Type not defined" for Null and
// codes without a name.
QString ProdTypeName(const Value &prodType);
QString ProdTypeName(int prodType);

// The main window's product type boxes, in index order: caption, the type
// each admits, and whether it is ticked when the window opens. The
// command-line tool ticks the same ones by default.
struct ProductTypeBox
{
    const char *caption;
    int prodType;
    bool tickedAtStart;
};
inline constexpr ProductTypeBox ProductTypeBoxes[12] = {
    {"Premier", 1, true},
    {"Standard", 2, true},
    {"Niche", 3, true},
    {"Traditional", 4, false},
    {"Phase Out", 5, false},
    {"Preferred Accessory", 20, true},
    {"Standard Accessory", 21, false},
    {"Phase Out Accessory", 22, false},
    {"Support", 6, false},
    {"Service", 8, false},
    {"QELT Accessory", 18, true},
    {"Value Added Accessory", 19, true},
};

// The types of the boxes ticked when the window opens.
QList<int> ProductTypesTickedAtStart();
