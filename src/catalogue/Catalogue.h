#pragma once

#include "catalogue/Recordset.h"
#include "catalogue/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// The one open catalogue database. It is opened read-only and queried with
// the catalogue's Jet SQL, translated for SQLite (JetSql). Values from
// outside are always bound as parameters ("?" in the SQL text).
class Catalogue
{
public:
    // Progress of a long load: rows done and rows in all (0 when unknown).
    using Progress = std::function<void(qint64 done, qint64 total)>;

    ~Catalogue();
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    // Opens a catalogue file: SQLite, or a Jet/ACE (Access) file, which is read
    // into a private SQLite copy first. nullptr and an error naming the file
    // when it cannot be opened or is not a catalogue.
    static std::unique_ptr<Catalogue> open(const QString &path, QString *error, const Progress &progress = {});

    // An in-memory catalogue built from SQL scripts (schema first), read-only
    // once built. For tests and tools.
    static std::unique_ptr<Catalogue> fromSql(const QStringList &scripts, QString *error);

    // Runs SQL scripts into a new SQLite catalogue file, written to a
    // temporary name and renamed into place when complete.
    static bool buildFile(const QString &path, const QStringList &scripts, QString *error);

    // Runs a Jet SQL query with bound parameters into rs. On failure returns
    // false with the engine's message.
    bool query(const QString &jetSql, const QList<Value> &params, Recordset &rs, QString *error);

    // The kind of file a path holds, by its first bytes.
    enum class FileKind { Missing, SQLite, Jet, Other };
    static FileKind fileKind(const QString &path);

    QString path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    // The tables and columns that the program reads; an empty text when they
    // are all there, else a description of what is missing.
    QString missingSchema();

    // The file's text columns that compare letter case ("Table.Column"):
    // the program then reads a private copy that ignores it.
    const QStringList &caseColumns() const { return m_caseColumns; }

private:
    Catalogue() = default;
    bool openSqlite(const QString &file, bool readOnly, QString *error);
    sqlite3_stmt *prepare(const QString &jetSql, QString *error);
    // Takes ownership of this (just opened) catalogue and hands back the one
    // to read: itself, or a private copy that ignores letter case.
    std::unique_ptr<Catalogue> ignoringCase(const QString &path, QString *error);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_tempCopy; // private SQLite copy (of a Jet file, or one ignoring case), removed on close
    QStringList m_caseColumns;
    QHash<QString, sqlite3_stmt *> m_statements;

    // The catalogue never changes while open, so small results are kept and
    // handed out again (a batch of order codes for one part reads the same
    // option rows many times).
    using CachedResult = Recordset; // a cursor whose rows and column lookups are shared
    QHash<QString, CachedResult> m_results;
    qsizetype m_cachedRows = 0;
};

// The engine's text when a query that must be positioned on its first row has
// no rows.
inline const QString kNoCurrentRecord = QStringLiteral("No current record.");
