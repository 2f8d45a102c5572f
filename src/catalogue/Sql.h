#pragma once

#include "catalogue/TextCompare.h"
#include "catalogue/Value.h"

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

// The program's one way to SQLite: a connection and its prepared
// statements, both closed however their owner leaves, built on SQLiteCpp.
// SQLiteCpp reports failures by exceptions; here they become return values
// (false, a Null column) with the engine's result code and message kept for
// the caller, since the catalogue's callers decide by the cause (locked,
// damaged...) and never let an exception cross them.
namespace Sql {

class Statement;

// How a connection opens (SQLite's open flags, combined with |).
enum OpenFlag : int {
    OpenReadOnly = 0x00000001,
    OpenReadWrite = 0x00000002,
    OpenCreate = 0x00000004,
    OpenUri = 0x00000040,
    OpenNoMutex = 0x00008000,
};

// SQLite's fundamental types of a column value.
enum class Type { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 };

class Database
{
public:
    Database();
    ~Database();
    Database(Database &&) noexcept;
    Database &operator=(Database &&) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens a connection (flags: OpenReadOnly, OpenReadWrite | OpenCreate,
    // OpenUri, OpenNoMutex) with the catalogue's text
    // comparison installed (TextCompare). A lock held by another connection
    // is waited for up to busyTimeoutMs. False with the cause kept.
    bool open(const QString &fileOrUri, int flags, int busyTimeoutMs = 0);
    bool isOpen() const { return m_db != nullptr; }
    // Finishes the connection; every statement on it must be gone.
    void close();

    // Runs SQL statements that return no rows.
    bool exec(const QString &sql);
    // A statement of plain SQLite SQL; see Statement::isValid.
    Statement prepare(const QString &sql);

    // The last failure's (extended) result code and the engine's message.
    int errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }

    // The file the connection reads (empty for one in memory).
    QString fileName() const;
    // Stops the statement running on the connection as soon as it can; may
    // be called from any thread while the connection is open.
    void interrupt();
    // The declared type and collation of a table's column in the main
    // database; false when there is no such column.
    bool columnMetadata(const QString &table, const QString &column, QByteArray *declType, QByteArray *collation);

private:
    friend class Statement;
    bool failed(int code, const QString &message);

    std::unique_ptr<SQLite::Database> m_db;
    int m_errorCode = 0;
    QString m_errorMessage;
};

// A prepared statement: bind, step through its rows, read the current row's
// columns by index. Finalized when it goes; it must go before its
// connection.
class Statement
{
public:
    Statement();
    ~Statement();
    Statement(Statement &&) noexcept;
    Statement &operator=(Statement &&) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Prepared (false: the SQL did not compile, or held no statement; the
    // cause is in errorCode/errorMessage).
    bool isValid() const { return m_st != nullptr; }
    int errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }

    int parameterCount() const;
    // Binds parameter index (from 1); texts and blobs are copied.
    bool bind(int index, const Value &value);
    bool bindText(int index, QByteArrayView utf8);
    bool bindBlob(int index, QByteArrayView bytes);
    bool bindInt64(int index, qint64 value);
    bool bindDouble(int index, double value);
    bool bindNull(int index);

    // Moves to the next row: true when there is one; false at the end and
    // on failure (failed() then tells, with the cause).
    bool next();
    bool failed() const { return m_errorCode != 0; }
    // Runs a statement that returns no rows.
    bool exec() { return !next() && !failed(); }
    // Back to before the first row, parameters unbound.
    void reset();

    int columnCount() const;
    QString columnName(int col) const;
    QByteArray declaredType(int col) const; // empty for an expression

    // The current row's column col (from 0), by index: these are read in
    // tight loops over large results.
    Type type(int col) const;
    bool isNull(int col) const { return type(col) == Type::Null; }
    qint64 int64(int col) const;
    double real(int col) const;
    // The value's text (numbers as SQLite writes them); valid until the
    // next step or another reading of the column.
    QByteArrayView utf8(int col) const;
    QString text(int col) const { return TextCompare::fromUtf8(utf8(col)); }
    QByteArrayView blob(int col) const;
    // The value as a plain (not money, not yes/no) column reads: Null, a
    // whole or real number, or text.
    Value value(int col) const;
    // The value as a money column reads: a whole number as itself, anything
    // else by its decimal text, exactly; nullopt for Null and for no amount.
    std::optional<Currency> money(int col) const;
    // Text folded by the catalogue's comparison.
    QString folded(int col) const { return TextCompare::foldUtf8(utf8(col)); }
    // The value as ORDER BY ranks it in a text column.
    TextCompare::SortKey sortKey(int col) const;

private:
    friend class Database;
    bool failed(int code, const QString &message);
    template <typename Bind> bool bindWith(const Bind &bind);

    std::unique_ptr<SQLite::Statement> m_st;
    bool m_hasRow = false;
    int m_errorCode = 0;
    QString m_errorMessage;
};

// Resets a statement however the scope that uses it is left, so that a
// statement kept for reuse never stays in the middle of its rows or holds
// a use's parameters.
class ResetGuard
{
public:
    explicit ResetGuard(Statement &statement) : m_statement(statement) {}
    ~ResetGuard() { m_statement.reset(); }
    ResetGuard(const ResetGuard &) = delete;
    ResetGuard &operator=(const ResetGuard &) = delete;

private:
    Statement &m_statement;
};

} // namespace Sql
