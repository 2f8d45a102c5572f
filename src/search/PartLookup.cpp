/*
 * Looks up one part number for the order button and sorts it into a PartLookup kind. One query
 * with the item bound as text joins the part, its extension row and its category row, reading the
 * price column that newPrices picks. The product type is checked first, then the row count, and
 * only a single row goes on to the price.
 */
#include "search/PartLookup.h"

#include "catalogue/Catalogue.h"
#include "catalogue/DbAccess.h"
#include "catalogue/ProductTypes.h"
#include "catalogue/Recordset.h"
#include "catalogue/Schema.h"

PartLookup PartLookup::find(Catalogue &db, const QString &item, bool newPrices)
{
    const QString crLf = QStringLiteral("\r\n");
    PartLookup part;
    // The statement of each price column, written once: a batch asks it
    // for every line.
    const auto statement = [](const QString &priceColumn) {
        return QStringLiteral("SELECT ObParts.Item, ObParts.Description, ObParts.") + priceColumn
               + QStringLiteral(", ObPartsExtention.SWCode, "
                                "ObPartsCat.ProdType AS PT ")
               + QStringLiteral("FROM (ObParts LEFT JOIN ObPartsExtention ON ObParts.Item = ObPartsExtention.Item) "
                                "INNER JOIN ObPartsCat ON ObParts.ItemBase = ObPartsCat.ItemBase ")
               + QStringLiteral("WHERE ObParts.Item=?;");
    };
    // Built once for each column; every later call reuses these texts.
    static const QString listSql = statement(QStringLiteral("P_Sell"));
    static const QString newSql = statement(QStringLiteral("N_Sell"));
    QString sql = newPrices ? newSql : listSql;
    const QString priceColumn = newPrices ? QStringLiteral("N_Sell") : QStringLiteral("P_Sell");
    Recordset rs;
    // On failure the kind stays Missing, unless the catalogue reports a failure other than None or
    // Query; then it is Unreadable and the statement text is kept as the error.
    if (!OpenRs(db, rs, sql, {Value::text(item)}, false, true)) {
        // A catalogue that cannot be read says so rather than that the part
        // is missing.
        if (db.lastFailure() != Catalogue::Failure::None && db.lastFailure() != Catalogue::Failure::Query) {
            part.kind = Kind::Unreadable;
            part.error = sql;
        }
        return part;
    }
    const Value &pt = rs.field(QStringLiteral("PT"));
    const QString description = FieldText(rs.field(QStringLiteral("Description")));
    part.description = description;
    // A null type reads as 0. Only types 1 to 8 get a type line, and they go on, so a configurable
    // or priced part carries it too.
    const double type = pt.isNull() ? 0.0 : pt.toDouble();
    if (type >= 1 && type <= 8) {
        part.typeLine = QStringLiteral("Item: ") + item + QStringLiteral(" is a ") + ProdTypeName(pt);
    } else if (type == Schema::ProdTypeDiscontinuedAccessory || type == Schema::ProdTypeDiscontinued) {
        part.kind = Kind::Discontinued;
        // Returned before the row count, so a discontinued part is never Configurable. For item
        // AB1 this gives the description, CR LF, "Item: AB1", CR LF, the advice, CR LF.
        part.details = description + crLf + QStringLiteral("Item: ") + item + crLf
                       + (type == Schema::ProdTypeDiscontinuedAccessory
                              ? QStringLiteral(" is a discontinued accessory. Use alternate or call for quote")
                              : QStringLiteral(" is discontinued. Use alternate or call for quote"))
                       + crLf;
        return part;
    }
    // More than one row: the part has option rows for the wizard.
    if (rs.recordCount() != 1) {
        part.kind = Kind::Configurable;
        return part;
    }
    const Value &price = rs.field(priceColumn);
    // A price that is there but is no amount is never shown as 0.
    QString priceError;
    // readPrice is called only for a non-null price; a null price leaves amount empty, and the
    // part is still Priced with nothing after " Price: ".
    const auto amount = price.isNull() ? std::optional<Currency>() : readPrice(rs, priceColumn, item, &priceError);
    if (!price.isNull() && !amount) {
        part.kind = Kind::PriceUnreadable;
        part.error = priceError;
        return part;
    }
    part.kind = Kind::Priced;
    part.price = amount;
    part.details = description + crLf + QStringLiteral("Part Number: ") + item + crLf + QStringLiteral(" Price: ")
                   + (amount ? amount->toDollarString() : QString()) + crLf;
    return part;
}
