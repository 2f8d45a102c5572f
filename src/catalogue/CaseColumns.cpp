#include "catalogue/CaseColumns.h"

#include "catalogue/JetSql.h"
#include "catalogue/Schema.h"

#include <QFile>
#include <QScopeGuard>
#include <QUrl>
#include <sqlite3.h>

namespace CaseColumns {

namespace {

// Columns declared with a number, money, yes/no or date type hold no text
// the program compares.
bool holdsText(const QByteArray &declType)
{
    const QByteArray d = declType.toUpper();
    for (const char *numeric :
         {"INT", "REAL", "FLOA", "DOUB", "NUM", "DEC", "CURRENCY", "MONEY", "YESNO", "BOOL", "BIT", "DATE", "TIME"})
        if (d.contains(numeric))
            return false;
    return true;
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

bool exec(sqlite3 *db, const QString &sql, QString *error)
{
    char *msg = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) == SQLITE_OK)
        return true;
    if (error)
        *error = QString::fromUtf8(msg ? msg : sqlite3_errmsg(db));
    sqlite3_free(msg);
    return false;
}

} // namespace

QStringList of(sqlite3 *db)
{
    QStringList found;
    for (const Schema::TableColumns &t : Schema::requiredColumns()) {
        for (const QString &c : t.columns) {
            const char *declType = nullptr;
            const char *collation = nullptr;
            if (sqlite3_table_column_metadata(db, "main", t.table.toUtf8().constData(), c.toUtf8().constData(),
                                              &declType, &collation, nullptr, nullptr, nullptr)
                != SQLITE_OK)
                continue;
            if (holdsText(QByteArray(declType ? declType : "")) && qstricmp(collation, "NOCASE") != 0)
                found.append(t.table + QLatin1Char('.') + c);
        }
    }
    return found;
}

bool copyIgnoringCase(const QString &source, const QString &dest, QString *error)
{
    QFile::remove(dest);
    auto removeDest = qScopeGuard([&dest] { QFile::remove(dest); });
    sqlite3 *db = nullptr;
    const QByteArray name = QFile::encodeName(dest);
    const int rc =
        sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    auto closeDb = qScopeGuard([&db] { sqlite3_close(db); });
    if (rc != SQLITE_OK || !JetSql::installTextComparison(db)) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    // The source is attached read-only: nothing is ever written beside it.
    const QString uri = QUrl::fromLocalFile(source).toString(QUrl::FullyEncoded);
    sqlite3_stmt *attach = nullptr;
    if (!exec(db, QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"), error))
        return false;
    if (sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS src", -1, &attach, nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const QByteArray uriBytes = (uri + QStringLiteral("?mode=ro&immutable=1")).toUtf8();
    sqlite3_bind_text(attach, 1, uriBytes.constData(), int(uriBytes.size()), SQLITE_TRANSIENT);
    const int attached = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (attached != SQLITE_DONE) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    if (!exec(db, QStringLiteral("BEGIN;"), error))
        return false;

    // Tables: the same columns and types, text columns ignoring case.
    QStringList tables;
    QStringList indexes;
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT type, name, sql FROM src.sqlite_master WHERE type IN ('table','index') "
                           "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY type DESC",
                           -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            const QString n = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            const char *sql = reinterpret_cast<const char *>(sqlite3_column_text(st, 2));
            if (type == QLatin1String("table"))
                tables.append(n);
            else if (sql)
                indexes.append(QString::fromUtf8(sql));
        }
        sqlite3_finalize(st);
    }
    for (const QString &table : tables) {
        QStringList declarations;
        sqlite3_stmt *st = nullptr;
        const QByteArray pragma = QStringLiteral("PRAGMA src.table_info(%1)").arg(quoted(table)).toUtf8();
        sqlite3_prepare_v2(db, pragma.constData(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            const QByteArray type(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
            QString declaration = quoted(column) + QLatin1Char(' ') + QString::fromUtf8(type);
            if (holdsText(type))
                declaration += QStringLiteral(" COLLATE NOCASE");
            declarations.append(declaration);
        }
        sqlite3_finalize(st);
        if (!exec(db,
                  QStringLiteral("CREATE TABLE main.%1 (%2); INSERT INTO main.%1 SELECT * FROM src.%1;")
                      .arg(quoted(table), declarations.join(QStringLiteral(", "))),
                  error))
            return false;
    }
    // Indexes as the source has them; letter case now equal, keys that
    // differ only in case need not be unique.
    for (QString sql : indexes) {
        sql.replace(QStringLiteral("CREATE UNIQUE INDEX"), QStringLiteral("CREATE INDEX"), Qt::CaseInsensitive);
        exec(db, sql, nullptr);
    }
    if (!exec(db, QStringLiteral("COMMIT; DETACH DATABASE src; ANALYZE;"), error))
        return false;
    removeDest.dismiss();
    return true;
}

} // namespace CaseColumns
