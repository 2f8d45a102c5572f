#include "finder/PartQueries.h"

#include "catalogue/Catalogue.h"
#include "catalogue/JetSql.h"
#include "catalogue/Recordset.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

bool isAscii(const char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// The search text, folded once per query and kept with the statement.
struct Needle
{
    QByteArray utf8;
    QString text;
    bool ascii = false;
};

bool holds(const Needle &needle, sqlite3_value *value)
{
    const auto *v = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int n = sqlite3_value_bytes(value);
    if (!v)
        return false;
    const int m = int(needle.utf8.size());
    if (needle.ascii && isAscii(v, n)) {
        const char *s = needle.utf8.constData();
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        for (int i = 0; i + m <= n; ++i) {
            int j = 0;
            while (j < m && lower(v[i + j]) == s[j])
                ++j;
            if (j == m)
                return true;
        }
        return false;
    }
    return JetSql::foldCase(QString::fromUtf8(v, n)).contains(needle.text);
}

// qelt_contains(value, folded text): whether the value holds the text, every
// letter's case ignored, exactly as Jet's LIKE '*text*' with the text's
// wildcards escaped decides it. Plain ASCII values are searched byte by byte,
// without building folded copies.
void containsFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto *needle = static_cast<Needle *>(sqlite3_get_auxdata(ctx, 1));
    std::unique_ptr<Needle> fresh;
    if (!needle) {
        fresh = std::make_unique<Needle>();
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
        fresh->utf8 = QByteArray(p, sqlite3_value_bytes(argv[1]));
        fresh->text = QString::fromUtf8(fresh->utf8);
        fresh->ascii = isAscii(fresh->utf8.constData(), int(fresh->utf8.size()));
        needle = fresh.get();
    }
    sqlite3_result_int(ctx, holds(*needle, argv[0]) ? 1 : 0);
    // Kept with the statement for the next rows (SQLite may drop it at once).
    if (fresh)
        sqlite3_set_auxdata(ctx, 1, fresh.release(), [](void *n) { delete static_cast<Needle *>(n); });
}
QString columnText(sqlite3_stmt *st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return FieldText(Value::integer(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT: return FieldText(Value::real(sqlite3_column_double(st, col)));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)),
                                 sqlite3_column_bytes(st, col));
    }
}

bool fail(sqlite3 *db, QString *error)
{
    if (error)
        *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("The catalogue is not open.");
    return false;
}

// Runs a query whose parameters are all texts, handing on its first three
// columns (part number, description, product type) row by row.
bool streamRows(Catalogue &db, const QString &jetSql, const QStringList &params, const PartQueries::RowFunction &row,
                QString *error)
{
    sqlite3 *h = db.handle();
    if (!h)
        return fail(h, error);
    if (sqlite3_create_function_v2(h, "qelt_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, containsFunction,
                                   nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return fail(h, error);
    const QByteArray sql = JetSql::translate(jetSql).toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
        return fail(h, error);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> st(raw, sqlite3_finalize);
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray p = params.at(i).toUtf8();
        sqlite3_bind_text(raw, i + 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    }
    int rc;
    PartQueries::Row r;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        r.item = columnText(raw, 0);
        r.description = columnText(raw, 1);
        r.type = columnText(raw, 2);
        if (row && !row(r))
            return true;
    }
    if (rc != SQLITE_DONE)
        return fail(h, error);
    return true;
}

// The text search's query with another condition on the part in place of the
// text search's (empty: none).
QString searchSql(const QString &typeFilter, const QString &condition)
{
    QString sql = PartQueries::textSearchSql(typeFilter, false);
    if (!condition.isEmpty()) {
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
    if (text.isEmpty())
        return streamRows(db, searchSql(typeFilter, QString()), {}, row, error);
    const QString folded = JetSql::foldCase(text);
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
    // Every beginning of the text could be a part number; part numbers are
    // short, so only the first few dozen characters are tried.
    const qsizetype longest = std::min<qsizetype>(text.size(), 64);
    if (longest < 1)
        return {};
    QString sql = QStringLiteral("SELECT pe.Item, pe.Grp FROM ObPartsExtention pe WHERE pe.Ns is NULL "
                                 "AND pe.SWCode = 'SuffixWidth' AND pe.Item IN (");
    QList<Value> params;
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
        if (item.isEmpty() || !grp.startsWith(u'Z'))
            continue;
        const QString code = JetSql::foldCase(item + grp.mid(1));
        if (foldedText.startsWith(code) && !parts.contains(item, Qt::CaseInsensitive))
            parts.append(item);
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return parts;
}

} // namespace PartQueries
