#pragma once

#include "catalogue/JetSql.h"

#include <QString>
#include <sqlite3.h>

// A statement of the catalogue's Jet SQL prepared on a catalogue
// connection, finalized however the caller leaves (for readers that step
// through large results row by row instead of holding them).
class CatalogueStatement
{
public:
    CatalogueStatement() = default;
    CatalogueStatement(const CatalogueStatement &) = delete;
    CatalogueStatement &operator=(const CatalogueStatement &) = delete;
    ~CatalogueStatement() { sqlite3_finalize(m_st); }

    bool prepare(sqlite3 *db, const QString &jetSql, QString *error)
    {
        sqlite3_finalize(m_st);
        m_st = nullptr;
        const QByteArray sql = JetSql::translate(jetSql).toUtf8();
        if (!db || sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_st, nullptr) != SQLITE_OK) {
            if (error)
                *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("The catalogue is not open.");
            return false;
        }
        return true;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(m_st); }
    sqlite3_stmt *get() const { return m_st; }

private:
    sqlite3_stmt *m_st = nullptr;
};
