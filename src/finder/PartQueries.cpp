/*
 * Runs the part searches against the catalogue and streams each matching row to a callback as part
 * number, description and product type. textSearchSql builds the base query, and searchSql places
 * another condition on the part just before its ORDER BY. orderCodeParts finds the part numbers
 * that an order code may start with.
 */
#include "finder/PartQueries.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/Recordset.h"
#include "catalogue/Sql.h"
#include "catalogue/TextCompare.h"
#include "finder/QsgForm.h"

#include <algorithm>

namespace {

// Null columns become empty strings rather than the text form of a Null value.
QString columnText(const Sql::Statement &st, int col)
{
    return st.isNull(col) ? QString() : FieldText(st.value(col));
}

// Runs a query whose parameters are all texts, handing on its first three
// columns (part number, description, product type) row by row.
bool streamRows(Catalogue &db, const QString &jetSql, const QStringList &params, const PartQueries::RowFunction &row,
                QString *error)
{
    // Every parameter is bound as text.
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
        // A callback that returns false stops the stream early, which still counts as success.
        // Without a callback the query just runs to its end.
        if (row && !row(r))
            return true;
    }
    // After the loop, a step that failed, rather than ran out of rows, is reported through the
    // catalogue.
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
        // The condition goes just before the last ORDER BY, so it joins the WHERE conditions and
        // the type filter. Conditions therefore begin with AND and end with a space.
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
    // The two placeholders take the same pattern, for the part number and for the description.
    if (withText)
        sql += QStringLiteral("AND (ObParts.Item Like ? OR ObParts.Description Like ?) ");
    sql += QStringLiteral("ORDER BY ObParts.ProdGrp, ObParts.Description;");
    return sql;
}

bool textSearch(Catalogue &db, const QString &typeFilter, const QString &text, const RowFunction &row, QString *error)
{
    // An empty text adds no condition, so every part that passes the type filter is listed.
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
    // Exact match on the part number as stored.
    return streamRows(db, searchSql(typeFilter, QStringLiteral("AND (ObParts.Item = ?) ")), {item}, row, error);
}

QStringList orderCodeParts(Catalogue &db, const QString &text, QString *error)
{
    // Every beginning of the text could be a part number; part numbers are
    // short, so only the first few dozen characters are tried.
    const qsizetype longest = std::min<qsizetype>(text.size(), 64);
    // An empty text runs no query and gives an empty list. A failed query also gives an empty
    // list.
    if (longest < 1)
        return {};
    QString sql = QStringLiteral("SELECT pe.Item, pe.Grp FROM ObPartsExtention pe WHERE pe.Ns is NULL "
                                 "AND pe.SWCode = 'SuffixWidth' AND pe.Item IN (");
    QList<Value> params;
    // One placeholder per leading substring. For "ABC5" the IN list gets "A", "AB", "ABC" and
    // "ABC5".
    for (qsizetype n = 1; n <= longest; ++n) {
        sql += n == 1 ? QStringLiteral("?") : QStringLiteral(", ?");
        params.append(Value::text(text.left(n)));
    }
    sql += QStringLiteral(");");
    Recordset rs;
    if (!db.query(sql, params, rs, error))
        return {};
    const QString foldedText = JetSql::foldCase(text);
    QStringList parts;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString item = FieldText(rs.field(0));
        const QString grp = FieldText(rs.field(1));
        // Only groups that begin with a capital Z qualify. The rest of the group is the suffix
        // that follows the part number in an order code.
        if (item.isEmpty() || !grp.startsWith(u'Z'))
            continue;
        // For example, item "AB" with group "ZC" gives code "ABC", which matches the text "abc5"
        // once both are folded. Parts already found, in any letter case, are not added again.
        const QString code = JetSql::foldCase(item + grp.mid(1));
        if (foldedText.startsWith(code) && !parts.contains(item, Qt::CaseInsensitive))
            parts.append(item);
    }
    // Longest part numbers come first. The sort is stable, so equal lengths keep the order the
    // query returned them in.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return parts;
}

} // namespace PartQueries
