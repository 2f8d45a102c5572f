#pragma once

#include "catalogue/Value.h"

#include <QString>

// The name of a product type code; "Product Type not defined" for Null and
// codes without a name.
QString ProdTypeName(const Value &prodType);
QString ProdTypeName(int prodType);
