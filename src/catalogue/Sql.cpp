/*
 * Wraps SQLiteCpp's database and statement so that failures come back as a stored code and
 * message, not as exceptions. Database::open connects, turns on extended result codes and installs
 * TextCompare's collation and functions; prepare() hands out Statements that carry their own
 * error. A Statement is bound, stepped with next(), read while a row is current, and reset for
 * reuse. The readers return Null, 0 or empty when no row is current or the column is out of range.
 */
#include "catalogue/Sql.h"

#include <QFile>
#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <cmath>
#include <sqlite3.h>

namespace Sql {

// The flag values are passed straight to SQLite's open, so the header's constants must equal
// SQLite's.
static_assert(OpenReadOnly == SQLITE_OPEN_READONLY && OpenReadWrite == SQLITE_OPEN_READWRITE
              && OpenCreate == SQLITE_OPEN_CREATE && OpenUri == SQLITE_OPEN_URI && OpenNoMutex == SQLITE_OPEN_NOMUTEX);

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database &&) noexcept = default;
Database &Database::operator=(Database &&) noexcept = default;

// Records the error and returns false, so callers can end with return failed(...).
bool Database::failed(int code, const QString &message)
{
    m_errorCode = code;
    m_errorMessage = message;
    return false;
}

bool Database::open(const QString &fileOrUri, int flags, int busyTimeoutMs)
{
    // Any earlier connection goes first. On every failure path m_db ends null, so later calls
    // report SQLITE_MISUSE.
    close();
    m_errorCode = 0;
    m_errorMessage.clear();
    try {
        // The path is encoded as the file system expects, not as plain UTF-8.
        m_db = std::make_unique<SQLite::Database>(QFile::encodeName(fileOrUri).toStdString(), flags, busyTimeoutMs);
    } catch (const SQLite::Exception &e) {
        return failed(e.getErrorCode(), QString::fromUtf8(e.what()));
    }
    // SQLiteCpp has no call for these: the text comparison is a collation
    // and functions of the connection itself, and extended result codes
    // tell a journal's presence from other refusals.
    sqlite3 *db = m_db->getHandle();
    // Turned on before install(), so a failure recorded below carries the extended code.
    sqlite3_extended_result_codes(db, 1);
    if (!TextCompare::install(db)) {
        // Read before reset(), because the code and message come from the handle that reset()
        // closes.
        failed(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        m_db.reset();
        return false;
    }
    return true;
}

void Database::close()
{
    m_db.reset();
}

bool Database::exec(const QString &sql)
{
    if (!m_db)
        return failed(SQLITE_MISUSE, QStringLiteral("The catalogue is not open."));
    // tryExec reports the code instead of throwing.
    if (m_db->tryExec(sql.toStdString()) != SQLITE_OK)
        return failed(m_db->getExtendedErrorCode(), QString::fromUtf8(m_db->getErrorMsg()));
    return true;
}

Statement Database::prepare(const QString &sql)
{
    Statement st;
    if (!m_db) {
        st.failed(SQLITE_MISUSE, QStringLiteral("The catalogue is not open."));
        return st;
    }
    const std::string text = sql.toStdString();
    // Text made only of blanks and semicolons is refused here: " ;\n" gives SQLITE_MISUSE with
    // "empty query".
    if (text.find_first_not_of(" \t\r\n;") == std::string::npos) {
        st.failed(SQLITE_MISUSE, QStringLiteral("empty query"));
        return st;
    }
    try {
        st.m_st = std::make_unique<SQLite::Statement>(*m_db, text);
    } catch (const SQLite::Exception &e) {
        // The error is recorded on the connection as well as on the returned statement.
        failed(e.getExtendedErrorCode(), QString::fromUtf8(e.what()));
        st.failed(m_errorCode, m_errorMessage);
    }
    return st;
}

// The file name, interrupting and column metadata have no call in SQLiteCpp
// either: they go to the connection itself.
QString Database::fileName() const
{
    // Empty when the catalogue is not open; for the "main" database only.
    const char *file = m_db ? sqlite3_db_filename(m_db->getHandle(), "main") : nullptr;
    return file ? QFile::decodeName(file) : QString();
}

void Database::interrupt()
{
    // A statement running on this connection then stops, and its next() returns false with
    // SQLITE_INTERRUPT recorded.
    if (m_db)
        sqlite3_interrupt(m_db->getHandle());
}

bool Database::columnMetadata(const QString &table, const QString &column, QByteArray *declType, QByteArray *collation)
{
    if (!m_db)
        return false;
    const char *type = nullptr;
    const char *coll = nullptr;
    // Fails, giving false, when the table or column does not exist.
    if (sqlite3_table_column_metadata(m_db->getHandle(), "main", table.toUtf8().constData(),
                                      column.toUtf8().constData(), &type, &coll, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    // SQLite may give no declared type or collation; each then becomes an empty array.
    if (declType)
        *declType = QByteArray(type ? type : "");
    if (collation)
        *collation = QByteArray(coll ? coll : "");
    return true;
}

Statement::Statement() = default;
Statement::~Statement() = default;
Statement::Statement(Statement &&) noexcept = default;
Statement &Statement::operator=(Statement &&) noexcept = default;

bool Statement::failed(int code, const QString &message)
{
    m_errorCode = code;
    m_errorMessage = message;
    return false;
}

int Statement::parameterCount() const
{
    return m_st ? m_st->getBindParameterCount() : 0;
}

// Binding through SQLiteCpp throws only for an index out of range or an
// engine that runs out of memory.
template <typename Bind> bool Statement::bindWith(const Bind &bind)
{
    // Without a statement the call returns false and sets no error, so the error from prepare()
    // stays.
    if (!m_st)
        return false;
    try {
        bind(*m_st);
    } catch (const SQLite::Exception &e) {
        return failed(e.getErrorCode(), QString::fromUtf8(e.what()));
    }
    return true;
}

bool Statement::bindText(int index, QByteArrayView utf8)
{
    return bindWith([&](SQLite::Statement &st) { st.bind(index, std::string(utf8.data(), size_t(utf8.size()))); });
}

bool Statement::bindBlob(int index, QByteArrayView bytes)
{
    return bindWith(
        [&](SQLite::Statement &st) { st.bind(index, static_cast<const void *>(bytes.data()), int(bytes.size())); });
}

bool Statement::bindInt64(int index, qint64 value)
{
    return bindWith([&](SQLite::Statement &st) { st.bind(index, int64_t(value)); });
}

bool Statement::bindDouble(int index, double value)
{
    return bindWith([&](SQLite::Statement &st) { st.bind(index, value); });
}

bool Statement::bindNull(int index)
{
    return bindWith([&](SQLite::Statement &st) { st.bind(index); });
}

bool Statement::bind(int index, const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Null: return bindNull(index);
    case Value::Kind::Integer: return bindInt64(index, value.toInt64());
    case Value::Kind::Double: return bindDouble(index, value.toDouble());
    // Jet's Yes is -1.
    case Value::Kind::Bool: return bindInt64(index, value.toBool() ? -1 : 0);
    // Currency is bound as decimal text, not as a double.
    case Value::Kind::Currency: return bindText(index, value.toCurrency().toPlainString().toUtf8());
    case Value::Kind::Text: return bindText(index, value.textPtr()->toUtf8());
    }
    // Reached only for a kind outside the cases above.
    return false;
}

bool Statement::next()
{
    // Cleared first, so after the last row or a failure the readers return their defaults.
    m_hasRow = false;
    if (!m_st)
        return false;
    const int rc = m_st->tryExecuteStep();
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
        return true;
    }
    // SQLITE_DONE is the normal end and records nothing. next() is false in both cases, so the
    // caller tells them apart by the error code.
    if (rc != SQLITE_DONE)
        failed(rc, QString::fromUtf8(m_st->getErrorMsg()));
    return false;
}

void Statement::reset()
{
    // The error is cleared along with the row, so a reused statement does not report the previous
    // run's failure.
    m_hasRow = false;
    m_errorCode = 0;
    m_errorMessage.clear();
    if (!m_st)
        return;
    // The result is ignored: SQLite's reset repeats the last step's error, which next() has
    // already recorded.
    m_st->tryReset();
    try {
        m_st->clearBindings();
    } catch (const SQLite::Exception &) { // NOLINT(bugprone-empty-catch): clearing bindings cannot fail
    }
}

int Statement::columnCount() const
{
    return m_st ? m_st->getColumnCount() : 0;
}

QString Statement::columnName(int col) const
{
    if (!m_st || col < 0 || col >= m_st->getColumnCount())
        return {};
    return QString::fromUtf8(m_st->getColumnName(col));
}

QByteArray Statement::declaredType(int col) const
{
    if (!m_st || col < 0 || col >= m_st->getColumnCount())
        return {};
    try {
        return QByteArray(m_st->getColumnDeclaredType(col));
    } catch (const SQLite::Exception &) {
        return {}; // an expression has no declared type
    }
}

Type Statement::type(int col) const
{
    // m_hasRow is true only after a step on an existing statement, so checking it first makes
    // dereferencing m_st below valid.
    if (!m_hasRow || col < 0 || col >= m_st->getColumnCount())
        return Type::Null;
    return Type(m_st->getColumn(col).getType());
}

qint64 Statement::int64(int col) const
{
    if (!m_hasRow || col < 0 || col >= m_st->getColumnCount())
        return 0;
    return m_st->getColumn(col).getInt64();
}

double Statement::real(int col) const
{
    if (!m_hasRow || col < 0 || col >= m_st->getColumnCount())
        return 0;
    return m_st->getColumn(col).getDouble();
}

QByteArrayView Statement::utf8(int col) const
{
    if (!m_hasRow || col < 0 || col >= m_st->getColumnCount())
        return {};
    const SQLite::Column c = m_st->getColumn(col);
    const char *text = c.getText();
    // The view points into SQLite's memory. It is valid until the next step, reset, or another
    // read of the column as a different type.
    return QByteArrayView(text, c.getBytes());
}

QByteArrayView Statement::blob(int col) const
{
    if (!m_hasRow || col < 0 || col >= m_st->getColumnCount())
        return {};
    const SQLite::Column c = m_st->getColumn(col);
    const void *bytes = c.getBlob();
    // A zero-length blob may come back as a null pointer, and its size is then given as 0.
    return QByteArrayView(static_cast<const char *>(bytes), bytes ? c.getBytes() : 0);
}

Value Statement::value(int col) const
{
    // Blobs share the Text path and come back as text.
    switch (type(col)) {
    case Type::Null: return Value();
    case Type::Integer: return Value::integer(int64(col));
    case Type::Float: return Value::real(real(col));
    case Type::Text:
    case Type::Blob: break;
    }
    return Value::text(text(col));
}

std::optional<Currency> Statement::money(int col) const
{
    switch (type(col)) {
    case Type::Null: return std::nullopt;
    // An integer is taken as whole money units.
    case Type::Integer: return Currency::fromWhole(int64(col));
    // A real's own text has only 15 significant digits: its value is
    // rounded to the money's four places instead.
    case Type::Float: {
        // Infinity and NaN have no money value and give nullopt.
        const double v = real(col);
        if (!std::isfinite(v))
            return std::nullopt;
        // For example, 12.34567 is formatted "12.3457" and parsed from that text.
        return Currency::parseDecimal(QString::number(v, 'f', 4));
    }
    // Text and blobs are parsed from their text.
    default: return Currency::parseDecimal(text(col));
    }
}

TextCompare::SortKey Statement::sortKey(int col) const
{
    TextCompare::SortKey k;
    // Null keeps the default key. Integers are read through real(), so they sort among floats by
    // value.
    switch (type(col)) {
    case Type::Null: break;
    case Type::Integer:
    case Type::Float:
        k.rank = TextCompare::SortKey::Rank::Number;
        k.number = real(col);
        break;
    case Type::Text:
        k.rank = TextCompare::SortKey::Rank::Text;
        k.folded = folded(col);
        break;
    case Type::Blob:
        k.rank = TextCompare::SortKey::Rank::Other;
        // Blobs are ranked Other and keep their raw text unfolded.
        k.folded = text(col);
        break;
    }
    return k;
}

} // namespace Sql
