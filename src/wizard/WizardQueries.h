#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Catalogue;
class Recordset;

// Every query the wizard and the readers of order codes run against the
// catalogue, in one place (as GuideQueries is for the selection guide). The
// part number and every other outside value are bound, never pasted.
namespace WizardQueries {

// The part's option rows in the wizard's order, superseded rows left out,
// with both price columns (P_Sell and N_Sell, AddPrice and N_AddPrice).
bool optionRows(Catalogue &db, const QString &item, Recordset &rs, QString *error);
// Column indexes of optionRows.
enum OptionColumn {
    OItem,
    ODescription,
    OPSell,
    ONSell,
    OSWRec,
    OMenu,
    OSwitch,
    OSwitchDigits,
    OSWValue,
    OSWCode,
    OGrp,
    OTyp,
    OSWHeading,
    OSWDesc,
    OAddPrice,
    ONAddPrice,
    OHed1,
    OCal1,
    OHed2,
    OCal2,
    OHed3,
    OCal3,
    OHelper,
};

// Every extension row of the part (superseded rows too), in the catalogue's
// natural order, with its definition's presentation, heading and text where
// obpartsoptions holds its SWCode.
bool extensionRows(Catalogue &db, const QString &item, Recordset &rs, QString *error);
enum ExtensionColumn {
    ESWRec,
    EMenu,
    ESwitch,
    ESwitchDigits,
    ESWValue,
    ESWCode,
    EGrp,
    ENs,
    ENw,
    ENv,
    EDefined,
    ETyp,
    ESWHeading,
    ESWDesc,
    EAddPrice,
    ENAddPrice,
    EItem,
};

// The helper text of any option row by its SWRec (the first found); none
// when no row has it. `error` says why a query failed.
std::optional<QString> helperText(Catalogue &db, int32_t swRec, QString *error);

// The parts that have wizard rows (a "SuffixWidth" row), in catalogue order.
QStringList configurableParts(Catalogue &db);

// The part numbers (as the catalogue writes them) that equal `item`, letter
// case ignored as the catalogue ignores it, and that have a "SuffixWidth"
// row; with the group text of that row.
struct NumberedPart
{
    QString item;
    QString group;
};
QList<NumberedPart> configurablePartsNumbered(Catalogue &db, const QString &item);

} // namespace WizardQueries
