/*
 * Runs the text search's catalogue queries and streams their rows to a callback. The public
 * queries build their SQL from textSearchSql's base, with their own condition on the part inserted
 * before ORDER BY. streamRows binds their text parameters, steps the statement and fills one Row
 * for each result. orderCodeParts instead gathers part numbers from OrderCodeParts.
 */
#include "search/PartQueries.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/OrderCodeParts.h"
#include "catalogue/Recordset.h"
#include "catalogue/Sql.h"
#include "catalogue/TextCompare.h"

#include <algorithm>

namespace {

QString columnText(const Sql::Statement &st, int col)
{
    return st.isNull(col) ? QString() : FieldText(st.value(col));
}

// Runs a query whose parameters are all texts, handing on its first three
// columns (part number, description, product type) row by row.
bool streamRows(Catalogue &db, const QString &jetSql, const QStringList &params, const PartQueries::RowFunction &row,
                QString *error)
{
    QList<Value> values;
    for (const QString &p : params)
        values.append(Value::text(p));
    Sql::Statement st = db.statement(jetSql, values, error);
    if (!st.isValid())
        return false;
    PartQueries::Row r;
    while (st.next()) {
        r.item = columnText(st, 0);
        r.description = columnText(st, 1);
        r.type = columnText(st, 2);
        // A row function that answers false ends the query early and still counts as success; an
        // empty row function reads every row without handing any on.
        if (row && !row(r))
            return true;
    }
    // A failure while stepping is checked only after the loop, so rows already handed on stay
    // handed on.
    if (st.failed())
        return db.statementFailed(st, error);
    return true;
}

// The text search's query with another condition on the part in place of the
// text search's (empty: none).
QString searchSql(const QString &typeFilter, const QString &condition)
{
    QString sql = PartQueries::textSearchSql(typeFilter, false);
    if (!condition.isEmpty()) {
        // textSearchSql always ends in ORDER BY, so the condition lands after the WHERE clause and
        // the type filter.
        const qsizetype order = sql.lastIndexOf(QStringLiteral("ORDER BY"));
        sql.insert(order, condition);
    }
    return sql;
}

} // namespace

namespace PartQueries {

QString textSearchSql(const QString &typeFilter, bool withText)
{
    QString sql = QStringLiteral("SELECT ObParts.Item, ObParts.Description AS PartDes, ObPartsCat.ProdType as PT ")
                  + QStringLiteral("FROM ObParts INNER JOIN ObPartsCat ON ObParts.ItemBase = ObPartsCat.ItemBase ")
                  + QStringLiteral("WHERE (ObParts.Sq = True And ObPartsCat.ProdType <> 99 And ObPartsCat.Cat = True)")
                  + typeFilter;
    if (withText)
        sql += QStringLiteral("AND (ObParts.Item Like ? OR ObParts.Description Like ?) ");
    sql += QStringLiteral("ORDER BY ObParts.ProdGrp, ObParts.Description;");
    return sql;
}

bool textSearch(Catalogue &db, const QString &typeFilter, const QString &text, const RowFunction &row, QString *error)
{
    // An empty text adds no condition and lists every part of the ticked types.
    if (text.isEmpty())
        return streamRows(db, searchSql(typeFilter, QString()), {}, row, error);
    // qelt_contains: the catalogue's text comparison (TextCompare), installed
    // on its connections.
    const QString folded = TextCompare::fold(text);
    return streamRows(db,
                      searchSql(typeFilter, QStringLiteral("AND (qelt_contains(ObParts.Item, ?) "
                                                           "OR qelt_contains(ObParts.Description, ?)) ")),
                      {folded, folded}, row, error);
}

bool partRows(Catalogue &db, const QString &typeFilter, const QString &item, const RowFunction &row, QString *error)
{
    return streamRows(db, searchSql(typeFilter, QStringLiteral("AND (ObParts.Item = ?) ")), {item}, row, error);
}

QStringList orderCodeParts(Catalogue &db, const QString &text, QString *error)
{
    QList<OrderCodeParts::Candidate> candidates;
    if (!OrderCodeParts::of(db, text, candidates, error))
        return {};
    QStringList parts;
    // Skips a part number that repeats one already taken, letter case ignored, keeping the first
    // and the candidates' order: AB-1, ab-1, AB gives AB-1, AB.
    for (const OrderCodeParts::Candidate &c : candidates)
        if (!parts.contains(c.item, Qt::CaseInsensitive))
            parts.append(c.item);
    return parts;
}

} // namespace PartQueries
