#include "catalogue/CaseColumns.h"

#include "catalogue/Schema.h"
#include "catalogue/Sql.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>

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

bool exec(Sql::Database &db, const QString &sql, QString *error)
{
    if (db.exec(sql))
        return true;
    if (error)
        *error = db.errorMessage();
    return false;
}

} // namespace

QStringList of(Sql::Database &db)
{
    QStringList found;
    for (const Schema::TableColumns &t : Schema::requiredColumns()) {
        for (const QString &c : t.columns) {
            QByteArray declType;
            QByteArray collation;
            if (!db.columnMetadata(t.table, c, &declType, &collation))
                continue;
            if (holdsText(declType) && qstricmp(collation.constData(), "NOCASE") != 0)
                found.append(t.table + QLatin1Char('.') + c);
        }
    }
    return found;
}

bool copyIgnoringCase(const QString &source, const QString &dest, QString *error)
{
    // An empty file that is there already (a private copy, readable by its
    // owner only) is written in place and keeps its mode.
    if (QFileInfo(dest).size() != 0)
        QFile::remove(dest);
    auto removeDest = qScopeGuard([&dest] { QFile::remove(dest); });
    Sql::Database db;
    if (!db.open(dest, Sql::OpenReadWrite | Sql::OpenCreate | Sql::OpenUri)) {
        if (error)
            *error = db.errorMessage();
        return false;
    }
    // The source is attached read-only: nothing is ever written beside it.
    const QString uri = QUrl::fromLocalFile(source).toString(QUrl::FullyEncoded);
    if (!exec(db, QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"), error))
        return false;
    {
        Sql::Statement attach = db.prepare(QStringLiteral("ATTACH DATABASE ? AS src"));
        if (!attach.isValid() || !attach.bindText(1, (uri + QStringLiteral("?mode=ro&immutable=1")).toUtf8())
            || !attach.exec()) {
            if (error)
                *error = attach.errorMessage();
            return false;
        }
    }
    if (!exec(db, QStringLiteral("BEGIN;"), error))
        return false;

    // Tables: the same columns and types, text columns ignoring case.
    // Views come over as they are (catalogues made by other tools may offer
    // a table as a view over others); their columns compare as the copied
    // tables' columns they read.
    QStringList tables;
    QStringList indexes;
    QStringList views;
    {
        Sql::Statement st = db.prepare(
            QStringLiteral("SELECT type, name, sql FROM src.sqlite_master WHERE type IN ('table','index','view') "
                           "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY type DESC, rowid"));
        while (st.next()) {
            const QString n = st.text(1);
            if (st.utf8(0) == "table")
                tables.append(n);
            else if (st.isNull(2))
                continue;
            else if (st.utf8(0) == "view")
                views.append(st.text(2));
            else
                indexes.append(st.text(2));
        }
    }
    for (const QString &table : tables) {
        QStringList declarations;
        {
            Sql::Statement st = db.prepare(QStringLiteral("PRAGMA src.table_info(%1)").arg(quoted(table)));
            while (st.next()) {
                const QByteArray type = st.utf8(2).toByteArray();
                QString declaration = quoted(st.text(1)) + QLatin1Char(' ') + QString::fromUtf8(type);
                if (holdsText(type))
                    declaration += QStringLiteral(" COLLATE NOCASE");
                declarations.append(declaration);
            }
        }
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
    for (const QString &sql : views)
        if (!exec(db, sql, error))
            return false;
    if (!exec(db, QStringLiteral("COMMIT; DETACH DATABASE src; ANALYZE;"), error))
        return false;
    removeDest.dismiss();
    return true;
}

} // namespace CaseColumns
