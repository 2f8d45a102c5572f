/*
 * Lists, for each catalogue table the program reads, the column names it requires. The table names
 * come from the Schema constants, so this list and the queries spell them alike. The result is
 * built fresh on each call.
 */
#include "catalogue/Schema.h"

namespace Schema {

QList<TableColumns> requiredColumns()
{
    // Turns each Latin-1 literal list into a QStringList, so the table below stays one row per
    // table.
    auto L = [](std::initializer_list<const char *> names) {
        QStringList out;
        for (const char *n : names)
            out.append(QString::fromLatin1(n));
        return out;
    };
    return {
        {ObParts, L({"Item", "Description", "P_Sell", "N_Sell", "ItemBase", "Sq", "ProdGrp", "BoxStock"})},
        {ObPartsCat, L({"ItemBase", "ProdType", "Cat", "Sort"})},
        {CatIn, L({"Item", "FunGrp", "Title"})},
        {CatFun, L({"Item", "FunGrp", "Title"})},
        {CatOut, L({"Item", "FunGrp", "Title"})},
        {CatProdSearchTilles, L({"Typ", "FunGrp", "Title"})},
        {ObPartsExtention,
         L({"Item", "SWRec", "Menu", "Switch", "SwitchDigits", "SWValue", "SWCode", "Grp", "Ns", "Nw", "Nv"})},
        {obpartsoptions, L({"SWCode", "Typ", "SWHeading", "SWDesc", "AddPrice", "N_AddPrice", "Hed1", "Cal1", "Hed2",
                            "Cal2", "Hed3", "Cal3", "Helper"})},
    };
}

} // namespace Schema
