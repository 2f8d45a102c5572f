/*
 * Builds the catalogue queries behind the wizard, each with its outside values bound as
 * parameters. The two row queries fill a caller's Recordset and return whether the query ran. The
 * others read their own Recordset and hand back text or lists.
 */
#include "wizard/WizardQueries.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Recordset.h"

namespace WizardQueries {

// Inner joins drop extension rows whose SWCode has no obpartsoptions row, and rows with a non-null
// Ns are left out; caching is skipped.
bool optionRows(Catalogue &db, const QString &item, Recordset &rs, QString *error)
{
    // The columns in the order of OptionColumn.
    return db.query(QStringLiteral("SELECT DISTINCTROW p.Item,p.Description,p.P_Sell,p.N_Sell,"
                                   "pe.SwRec,pe.Menu,pe.Switch,pe.SwitchDigits,"
                                   "pe.SWValue,pe.SWCode,pe.Grp,po.Typ,po.SWHeading,po.SWDesc,"
                                   "po.AddPrice,po.N_AddPrice,"
                                   "po.Hed1,po.Cal1,po.Hed2,po.Cal2,po.Hed3,po.Cal3,po.Helper "
                                   "FROM (obparts p INNER JOIN obpartsextention pe ON p.Item = pe.Item) "
                                   "INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode "
                                   "WHERE p.Item = ? AND pe.Ns is NULL "
                                   "ORDER BY pe.Grp, po.Typ, pe.SWValue, pe.Switch;"),
                    {Value::text(item)}, rs, error, Catalogue::Caching::Skip);
}

// The left join keeps extension rows with no option definition; their po columns come back null
// and the EDefined column reads false.
bool extensionRows(Catalogue &db, const QString &item, Recordset &rs, QString *error)
{
    // The columns in the order of ExtensionColumn.
    return db.query(QStringLiteral("SELECT pe.SWRec,pe.Menu,pe.Switch,pe.SwitchDigits,pe.SWValue,pe.SWCode,pe.Grp,"
                                   "pe.Ns,pe.Nw,pe.Nv,po.SWCode IS NOT NULL,po.Typ,po.SWHeading,po.SWDesc,"
                                   "po.AddPrice,po.N_AddPrice,pe.Item "
                                   "FROM obpartsextention pe LEFT JOIN obpartsoptions po ON pe.SWCode = po.SWCode "
                                   "WHERE pe.Item = ?;"),
                    {Value::text(item)}, rs, error, Catalogue::Caching::Skip);
}

std::optional<QString> helperText(Catalogue &db, int32_t swRec, QString *error)
{
    Recordset rs;
    if (!db.query(QStringLiteral("SELECT DISTINCTROW po.Helper FROM obpartsextention pe "
                                 "INNER JOIN obpartsoptions po ON pe.SWCode = po.SWCode WHERE pe.SwRec = ?"),
                  {Value::integer(swRec)}, rs, error))
        return std::nullopt;
    // A query that runs but finds no rows still yields none, with kNoCurrentRecord in error when
    // the caller passed one.
    if (rs.recordCount() == 0) {
        if (error)
            *error = kNoCurrentRecord;
        return std::nullopt;
    }
    // Only the first row counts when several option rows share the SWRec.
    rs.moveFirst();
    return WizFieldText(rs.field(0));
}

QStringList configurableParts(Catalogue &db)
{
    QStringList items;
    Recordset rs;
    QString err;
    // A failed query gives an empty list and its error text is dropped, so failure looks the same
    // as a catalogue with no such parts.
    if (!db.query(QStringLiteral("SELECT DISTINCT pe.Item FROM obpartsextention pe "
                                 "WHERE pe.SWCode = 'SuffixWidth' AND pe.Ns is NULL ORDER BY pe.Item;"),
                  {}, rs, &err))
        return items;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        items.append(WizFieldText(rs.field(0)));
    return items;
}

QList<NumberedPart> configurablePartsNumbered(Catalogue &db, const QString &item)
{
    QList<NumberedPart> parts;
    Recordset rs;
    QString err;
    if (!db.query(QStringLiteral("SELECT p.Item, pe.Grp FROM obparts p "
                                 "INNER JOIN obpartsextention pe ON p.Item = pe.Item "
                                 "WHERE p.Item = ? AND pe.Ns is NULL AND pe.SWCode = 'SuffixWidth';"),
                  {Value::text(item)}, rs, &err))
        return parts;
    // There is no DISTINCT, so a part with two matching rows appears twice, once for each group.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        parts.append({WizFieldText(rs.field(0)), WizFieldText(rs.field(1))});
    return parts;
}

} // namespace WizardQueries
