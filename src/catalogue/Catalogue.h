#pragma once

#include "catalogue/Recordset.h"
#include "catalogue/Sql.h"
#include "catalogue/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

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

    // Why a catalogue could not be opened, or why a query stopped.
    enum class Failure {
        None,
        Missing,        // no such file
        NotRegularFile, // a folder, a FIFO, a device...
        NotCatalogue,   // neither SQLite nor Access, or without the catalogue's tables
        Locked,         // another program holds the file locked
        NeedsRecovery,  // an unfinished change lies beside it (journal, write-ahead log)
        Damaged,        // the file's pages or rows are not whole
        Unreadable,     // the system refuses to read it
        Query,          // a query the engine refuses (the program's own SQL)
    };

    // When the full check of a SQLite file (every page, every row against
    // every index) runs: while it opens, or later (fullCheck) by a caller
    // that must not wait for it and asks nothing of the catalogue before.
    enum class Check { WhileOpening, Later };

    // Opens a catalogue file strictly read-only, leaving nothing beside it:
    // SQLite, or a Jet/ACE (Access) file, which is read into a private SQLite
    // copy first. A damaged SQLite file is refused before it answers
    // anything (its check is remembered against the file's identity). On
    // failure nullptr, an error naming the file and, when asked, its cause.
    static std::unique_ptr<Catalogue> open(const QString &path, QString *error, const Progress &progress = {},
                                           Failure *failure = nullptr, Check check = Check::WhileOpening);

    // Whether the file's full check is still to run (opened with
    // Check::Later, and this file was not found whole before).
    bool needsFullCheck() const { return m_needsFullCheck; }
    // Runs the full check on this connection, or on another to the same file
    // (openReader; its time is then spent on that thread). False with the
    // refusal's words, naming the file, when the file is damaged or cannot be
    // read; a file found whole is remembered.
    bool fullCheck(QString *error, Failure *failure = nullptr);
    // The check found the file whole on another connection.
    void fullCheckPassed() { m_needsFullCheck = false; }

    // An in-memory catalogue built from SQL scripts (schema first), read-only
    // once built. For tests and tools.
    static std::unique_ptr<Catalogue> fromSql(const QStringList &scripts, QString *error);

    // Runs SQL scripts into a new SQLite catalogue file, written to a
    // temporary name and renamed into place when complete.
    static bool buildFile(const QString &path, const QStringList &scripts, QString *error);

    // Runs a Jet SQL query with bound parameters into rs. On failure returns
    // false with the engine's message; damage found on the way names the
    // file and says so, and lastFailure() tells the cause.
    // A result of a few rows is kept and handed out again unless the
    // caller keeps what it derives from it itself (Caching::Skip).
    enum class Caching { Keep, Skip };
    bool query(const QString &jetSql, const QList<Value> &params, Recordset &rs, QString *error,
               Caching caching = Caching::Keep);
    Failure lastFailure() const { return m_lastFailure; }

    // A Jet SQL query with bound parameters, prepared for stepping through
    // its rows one by one (large results that are not to be held). When it
    // cannot be prepared, the statement is not valid and error says why.
    Sql::Statement statement(const QString &jetSql, const QList<Value> &params, QString *error);

    // Another connection to the same catalogue, for another thread: it
    // reads the same file (or private copy) and compares texts the same
    // way, and lives no longer than this one. nullptr and why on failure.
    std::unique_ptr<Catalogue> openReader(QString *error) const;
    // Words the failure of a statement stepped by the caller (statement())
    // as query() does: damage names the file and says so; lastFailure()
    // tells the cause. Returns false.
    bool statementFailed(const Sql::Statement &st, QString *error);

    // Stops what the connection is running as soon as it can (its query
    // fails); may be called from any thread.
    void interrupt() { m_db.interrupt(); }

    // The kind of file a path holds, by its first bytes.
    // Never blocks: a FIFO or device is NotRegular without being opened.
    enum class FileKind { Missing, NotRegular, SQLite, Jet, Other };
    static FileKind fileKind(const QString &path);

    QString path() const { return m_path; }
    // The file the engine reads: the catalogue itself, or the private copy
    // made of it; empty for a catalogue in memory.
    QString fileName() const { return m_db.fileName(); }

    // The tables and columns that the program reads; an empty text when they
    // are all there, else a description of what is missing.
    QString missingSchema();

    // The file's text columns that compare letter case ("Table.Column"):
    // the program then reads a private copy that ignores it.
    const QStringList &caseColumns() const { return m_caseColumns; }

    // What a layer above derives from this catalogue and keeps while it is
    // open (the wizard's part models, for one): one T per catalogue, made
    // on first use. The catalogue never changes while open, so nothing
    // derived from it goes stale.
    template <class T> T &derived()
    {
        std::shared_ptr<void> &slot = m_derived[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T *>(slot.get());
    }

private:
    Catalogue() = default;
    bool openSqlite(const QString &file, bool readOnly, QString *error);
    bool openCatalogueFile(const QString &file, bool verify, QString *error, Failure *failure);
    bool checkFile(const QString &file, QString *error, Failure *failure);
    Sql::Statement *prepare(const QString &jetSql, QString *error);
    void failed(int rc, const QString &message, QString *error);
    // Takes ownership of this (just opened) catalogue and hands back the one
    // to read: itself, or a private copy that ignores letter case.
    std::unique_ptr<Catalogue> ignoringCase(const QString &path, QString *error);

    // The connection goes last: its statements go before it.
    Sql::Database m_db;
    QString m_path;
    QString m_uri;         // how the file was opened (read as it stands, for one in write-ahead-log form)
    QString m_checkedFile; // the file whose full check is to run
    bool m_needsFullCheck = false;
    QString m_tempCopy;       // private SQLite copy (of a Jet file, or one ignoring case) not kept, removed on close
    bool m_readsCopy = false; // the engine reads a private copy (kept or not), never the file itself
    QStringList m_caseColumns;
    Failure m_lastFailure = Failure::None;
    // Prepared statements kept for reuse, by their Jet SQL.
    std::unordered_map<QString, Sql::Statement> m_statements;

    // The catalogue never changes while open, so small results are kept and
    // handed out again (a batch of order codes for one part reads the same
    // option rows many times).
    using CachedResult = Recordset; // a cursor whose rows and column lookups are shared
    QHash<QString, CachedResult> m_results;
    qsizetype m_cachedRows = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_derived;
};

// The engine's text when a query that must be positioned on its first row has
// no rows.
inline const QString kNoCurrentRecord = QStringLiteral("No current record.");
