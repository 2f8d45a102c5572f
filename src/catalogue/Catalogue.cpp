#include "catalogue/Catalogue.h"

#include "catalogue/CaseColumns.h"
#include "catalogue/JetImport.h"
#include "catalogue/JetSql.h"
#include "catalogue/Schema.h"
#include "catalogue/VerifiedCatalogues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString sqliteError(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

enum class ColumnKind { Plain, Money, YesNo };

ColumnKind kindOfDeclType(const char *decl)
{
    if (!decl)
        return ColumnKind::Plain;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.startsWith("CURRENCY") || d.startsWith("MONEY"))
        return ColumnKind::Money;
    if (d.startsWith("YESNO") || d.startsWith("BOOL") || d == "BIT")
        return ColumnKind::YesNo;
    return ColumnKind::Plain;
}

Value readColumn(sqlite3_stmt *st, int col, ColumnKind kind)
{
    const int type = sqlite3_column_type(st, col);
    if (type == SQLITE_NULL)
        return Value();
    switch (kind) {
    case ColumnKind::Money: {
        // Reals and decimal texts are read from their decimal form, exactly.
        // A value that is no amount keeps its form, so that the program can
        // tell it from Null and refuse it as a price.
        if (type == SQLITE_INTEGER) {
            const int64_t whole = sqlite3_column_int64(st, col);
            if (auto c = Currency::fromWhole(whole))
                return Value::money(*c);
            return Value::integer(whole);
        }
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
        const QString text = QString::fromUtf8(t, sqlite3_column_bytes(st, col));
        if (auto c = Currency::parseDecimal(text))
            return Value::money(*c);
        if (type == SQLITE_FLOAT)
            return Value::real(sqlite3_column_double(st, col));
        return Value::text(text);
    }
    case ColumnKind::YesNo:
        if (type == SQLITE_INTEGER)
            return Value::boolean(sqlite3_column_int64(st, col) != 0);
        if (type == SQLITE_FLOAT)
            return Value::boolean(sqlite3_column_double(st, col) != 0.0);
        {
            const QString t = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)),
                                                sqlite3_column_bytes(st, col))
                                  .trimmed();
            return Value::boolean(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                  || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
                                  || (t.toDouble() != 0.0));
        }
    case ColumnKind::Plain: break;
    }
    switch (type) {
    case SQLITE_INTEGER: return Value::integer(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT: return Value::real(sqlite3_column_double(st, col));
    default:
        return Value::text(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)),
                                             sqlite3_column_bytes(st, col)));
    }
}

bool bindValue(sqlite3_stmt *st, int index, const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Null: return sqlite3_bind_null(st, index) == SQLITE_OK;
    case Value::Kind::Integer: return sqlite3_bind_int64(st, index, v.toInt64()) == SQLITE_OK;
    case Value::Kind::Double: return sqlite3_bind_double(st, index, v.toDouble()) == SQLITE_OK;
    case Value::Kind::Bool: return sqlite3_bind_int(st, index, v.toBool() ? -1 : 0) == SQLITE_OK;
    case Value::Kind::Currency: {
        const QByteArray t = v.toCurrency().toPlainString().toUtf8();
        return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case Value::Kind::Text: {
        const QByteArray t = v.textPtr()->toUtf8();
        return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
    return false;
}

// What an engine result code means for the file, in words that name the
// cause. Failure::Query for the errors of the SQL itself.
struct Cause
{
    Catalogue::Failure failure;
    QString text;
};

Cause causeOf(sqlite3 *db, int rc, const QString &file)
{
    const QString message = sqliteError(db);
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Catalogue::Failure::Locked,
                QStringLiteral("the catalogue is locked by another program; try again when it has finished.")};
    case SQLITE_READONLY:
        return {Catalogue::Failure::NeedsRecovery,
                QStringLiteral("the catalogue was left in the middle of a change (its journal %1-journal lies "
                               "beside it); only the program that writes it can finish or undo that change, and "
                               "this program only reads catalogues.")
                    .arg(QFileInfo(file).fileName())};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {Catalogue::Failure::Damaged, QStringLiteral("the catalogue is damaged (%1).").arg(message)};
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
        return {Catalogue::Failure::Unreadable, QStringLiteral("the catalogue cannot be read (%1).").arg(message)};
    default: return {Catalogue::Failure::Query, message};
    }
}

bool execScript(sqlite3 *db, const QString &script, QString *error)
{
    char *msg = nullptr;
    if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        if (error)
            *error = msg ? QString::fromUtf8(msg) : sqliteError(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

} // namespace

Catalogue::~Catalogue()
{
    for (sqlite3_stmt *st : std::as_const(m_statements))
        sqlite3_finalize(st);
    if (m_db)
        sqlite3_close_v2(m_db);
    if (!m_tempCopy.isEmpty())
        QFile::remove(m_tempCopy);
}

Catalogue::FileKind Catalogue::fileKind(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
    if (!S_ISREG(st.st_mode))
        return FileKind::NotRegular;
    // Not blocking, in case the file was replaced meanwhile by a FIFO.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileKind::Other;
    char bytes[32] = {};
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    const QByteArray head(bytes, n > 0 ? qsizetype(n) : 0);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3")))
        return FileKind::SQLite;
    if (head.size() >= 19 && head.mid(4, 15) == QByteArrayLiteral("Standard Jet DB"))
        return FileKind::Jet;
    if (head.size() >= 19 && head.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"))
        return FileKind::Jet;
    return FileKind::Other;
}

bool Catalogue::openSqlite(const QString &file, bool readOnly, QString *error)
{
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_NOMUTEX;
    const QByteArray name = QFile::encodeName(file);
    if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        if (error)
            *error = sqliteError(m_db);
        return false;
    }
    if (!JetSql::installTextComparison(m_db)) {
        if (error)
            *error = sqliteError(m_db);
        return false;
    }
    if (readOnly && !execScript(m_db, QStringLiteral("PRAGMA query_only = 1;"), error))
        return false;
    return true;
}

bool Catalogue::openCatalogueFile(const QString &file, bool verify, QString *error, Failure *failure)
{
    const auto fail = [&](Failure f, const QString &text) {
        if (error)
            *error = text;
        if (failure)
            *failure = f;
        return false;
    };
    // A catalogue in write-ahead-log form would get -wal and -shm files
    // beside it, and its log would have to be applied: the program writes
    // nothing, so such a file is read as it stands (immutable) when no log
    // lies beside it, and refused when one does.
    QByteArray header(100, '\0');
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return fail(Failure::Unreadable, QStringLiteral("the catalogue cannot be read (%1).").arg(f.errorString()));
        header = f.read(100);
    }
    const bool walForm = header.size() >= 20 && (header.at(18) == 2 || header.at(19) == 2);
    QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(file, "/"));
    if (walForm) {
        const QFileInfo log(file + QStringLiteral("-wal"));
        if (log.exists() && log.size() > 0)
            return fail(Failure::NeedsRecovery,
                        QStringLiteral("the catalogue has changes in %1 beside it that were never written into it; "
                                       "only the program that writes it can apply them, and this program only reads "
                                       "catalogues.")
                            .arg(log.fileName()));
        uri += QStringLiteral("?immutable=1");
    }
    const QByteArray name = uri.toUtf8();
    if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK) {
        const Cause c = causeOf(m_db, sqlite3_errcode(m_db), file);
        return fail(c.failure == Failure::Query ? Failure::Unreadable : c.failure, c.text);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A writer's lock is waited for briefly; a longer one is reported.
    sqlite3_busy_timeout(m_db, 1000);
    if (!JetSql::installTextComparison(m_db))
        return fail(Failure::Unreadable, sqliteError(m_db));
    QString err;
    if (!execScript(m_db, QStringLiteral("PRAGMA query_only = 1;"), &err))
        return fail(Failure::Unreadable, err);

    // One statement that reads the file's first page and its schema: the
    // file's state (locked, unfinished change, damaged) shows here.
    const auto firstResult = [this](const char *sql, QString *text) {
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                *text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK)
            rc = sqlite3_extended_errcode(m_db);
        sqlite3_finalize(st);
        return rc;
    };
    QString text;
    int rc = firstResult("SELECT count(*) FROM sqlite_schema", &text);
    if (rc != SQLITE_OK) {
        const Cause c = causeOf(m_db, rc, file);
        return fail(c.failure == Failure::Query ? Failure::Damaged : c.failure, c.text);
    }
    if (verify) {
        const QString identity = VerifiedCatalogues::identity(file);
        if (!VerifiedCatalogues::isRemembered(file, identity)) {
            rc = firstResult("PRAGMA quick_check(1)", &text);
            if (rc != SQLITE_OK) {
                const Cause c = causeOf(m_db, rc, file);
                return fail(c.failure == Failure::Query ? Failure::Damaged : c.failure, c.text);
            }
            if (text != QLatin1String("ok")) {
                // The check's first finding, on one line.
                text.remove(QStringLiteral("*** in database main ***"));
                return fail(Failure::Damaged, QStringLiteral("the catalogue is damaged (%1).").arg(text.simplified()));
            }
            VerifiedCatalogues::remember(file, identity);
        }
    }
    return true;
}

std::unique_ptr<Catalogue> Catalogue::open(const QString &path, QString *error, const Progress &progress,
                                           Failure *failure)
{
    std::unique_ptr<Catalogue> cat(new Catalogue);
    cat->m_path = path;
    const auto fail = [&](Failure f, const QString &text) {
        if (error)
            *error = path + QStringLiteral(" : ") + text;
        if (failure)
            *failure = f;
        return nullptr;
    };
    if (failure)
        *failure = Failure::None;
    QString err;
    QString file = path;
    switch (fileKind(path)) {
    case FileKind::Missing: return fail(Failure::Missing, QStringLiteral("the file does not exist."));
    case FileKind::NotRegular:
        return fail(Failure::NotRegularFile, QStringLiteral("not a regular file, so not a catalogue database."));
    case FileKind::Other:
        if (!QFileInfo(path).isReadable())
            return fail(Failure::Unreadable, QStringLiteral("the file cannot be read."));
        return fail(Failure::NotCatalogue, QStringLiteral("not a catalogue database (neither SQLite nor Access)."));
    case FileKind::Jet:
        if (!JetImport::toSqlite(path, &file, &err, progress)) {
            if (error)
                *error = err;
            if (failure)
                *failure = Failure::Damaged;
            return nullptr;
        }
        cat->m_tempCopy = file;
        break;
    case FileKind::SQLite: break;
    }
    // The private copy of an Access file was checked as it was made.
    Failure why = Failure::None;
    if (!cat->openCatalogueFile(file, cat->m_tempCopy.isEmpty(), &err, &why))
        return fail(why, err);
    const QString missing = cat->missingSchema();
    if (!missing.isEmpty())
        return fail(Failure::NotCatalogue, QStringLiteral("not a QELT catalogue: ") + missing);
    auto readable = cat.release()->ignoringCase(path, error);
    if (!readable && failure)
        *failure = Failure::Unreadable;
    return readable;
}

std::unique_ptr<Catalogue> Catalogue::ignoringCase(const QString &path, QString *error)
{
    // A file whose text columns heed letter case (made by another tool) is
    // read from a private copy that compares them as the catalogue does.
    const QStringList columns = m_tempCopy.isEmpty() ? CaseColumns::of(m_db) : QStringList();
    if (columns.isEmpty())
        return std::unique_ptr<Catalogue>(this);
    std::unique_ptr<Catalogue> source(this);
    std::unique_ptr<Catalogue> copy(new Catalogue);
    copy->m_path = path;
    QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/qelt-catalogue-XXXXXX.db"));
    temp.setAutoRemove(false);
    if (!temp.open()) {
        if (error)
            *error = path + QStringLiteral(" : cannot make a private copy: ") + temp.errorString();
        return nullptr;
    }
    copy->m_tempCopy = temp.fileName();
    temp.close();
    QString err;
    if (!CaseColumns::copyIgnoringCase(path, copy->m_tempCopy, &err)
        || !copy->openSqlite(copy->m_tempCopy, true, &err)) {
        if (error)
            *error = path
                     + QStringLiteral(" : its text columns compare letter case (%1), and a private copy that "
                                      "ignores it cannot be made: %2. Rebuild the file with qelt-mkcatalogue.")
                           .arg(columns.mid(0, 3).join(QStringLiteral(", ")), err);
        return nullptr;
    }
    copy->m_caseColumns = columns;
    return copy;
}

std::unique_ptr<Catalogue> Catalogue::fromSql(const QStringList &scripts, QString *error)
{
    std::unique_ptr<Catalogue> cat(new Catalogue);
    cat->m_path = QStringLiteral(":memory:");
    if (!cat->openSqlite(QStringLiteral(":memory:"), false, error))
        return nullptr;
    for (const QString &script : scripts)
        if (!execScript(cat->m_db, script, error))
            return nullptr;
    if (!execScript(cat->m_db, QStringLiteral("PRAGMA query_only = 1;"), error))
        return nullptr;
    return cat;
}

bool Catalogue::buildFile(const QString &path, const QStringList &scripts, QString *error)
{
    const QString temp = path + QStringLiteral(".building");
    QFile::remove(temp);
    // A build that fails leaves nothing behind.
    auto removeTemp = qScopeGuard([&temp] { QFile::remove(temp); });
    {
        Catalogue cat;
        if (!cat.openSqlite(temp, false, error))
            return false;
        if (!execScript(cat.m_db, QStringLiteral("PRAGMA journal_mode = OFF; BEGIN;"), error))
            return false;
        for (const QString &script : scripts)
            if (!execScript(cat.m_db, script, error))
                return false;
        if (!execScript(cat.m_db, QStringLiteral("COMMIT; ANALYZE;"), error))
            return false;
        const QString missing = cat.missingSchema();
        if (!missing.isEmpty()) {
            if (error)
                *error = missing;
            return false;
        }
    }
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        if (error)
            *error = QStringLiteral("cannot rename %1 to %2").arg(temp, path);
        return false;
    }
    return true;
}

sqlite3_stmt *Catalogue::prepare(const QString &jetSql, QString *error)
{
    if (sqlite3_stmt *st = m_statements.value(jetSql)) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return st;
    }
    const QByteArray sql = JetSql::translate(jetSql).toUtf8();
    sqlite3_stmt *st = nullptr;
    if (const int rc = sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr); rc != SQLITE_OK) {
        failed(rc, error);
        sqlite3_finalize(st);
        return nullptr;
    }
    if (!st) {
        if (error)
            *error = QStringLiteral("empty query");
        return nullptr;
    }
    if (m_statements.size() >= 128) {
        for (sqlite3_stmt *old : std::as_const(m_statements))
            sqlite3_finalize(old);
        m_statements.clear();
    }
    m_statements.insert(jetSql, st);
    return st;
}

namespace {
constexpr qsizetype kMaxCachedRowsPerResult = 5000;
constexpr qsizetype kMaxCachedRows = 200000;

QString resultKey(const QString &jetSql, const QList<Value> &params)
{
    QString key = jetSql;
    for (const Value &v : params) {
        key += QChar(0x1F);
        key += QString::number(int(v.kind()));
        key += QChar(0x1E);
        key += v.toString();
    }
    return key;
}
} // namespace

void Catalogue::failed(int rc, QString *error)
{
    const Cause c = causeOf(m_db, rc, m_path);
    m_lastFailure = c.failure;
    if (error)
        *error = c.failure == Failure::Query ? c.text : m_path + QStringLiteral(" : ") + c.text;
}

bool Catalogue::query(const QString &jetSql, const QList<Value> &params, Recordset &rs, QString *error)
{
    rs.close();
    m_lastFailure = Failure::None;
    const QString key = resultKey(jetSql, params);
    if (const auto it = m_results.constFind(key); it != m_results.constEnd()) {
        rs = Recordset::sharing(*it);
        return true;
    }
    if (!m_db) {
        if (error)
            *error = QStringLiteral("The catalogue is not open.");
        return false;
    }
    sqlite3_stmt *st = prepare(jetSql, error);
    if (!st)
        return false;
    if (sqlite3_bind_parameter_count(st) != params.size()) {
        if (error)
            *error = QStringLiteral("The query expects %1 values, %2 given.")
                         .arg(sqlite3_bind_parameter_count(st))
                         .arg(params.size());
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (!bindValue(st, i + 1, params.at(i))) {
            if (error)
                *error = sqliteError(m_db);
            return false;
        }
    }
    const int ncol = sqlite3_column_count(st);
    QStringList columns;
    std::vector<ColumnKind> kinds;
    for (int c = 0; c < ncol; ++c) {
        columns.append(QString::fromUtf8(sqlite3_column_name(st, c)));
        kinds.push_back(kindOfDeclType(sqlite3_column_decltype(st, c)));
    }
    std::vector<std::vector<Value>> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(size_t(ncol));
        for (int c = 0; c < ncol; ++c)
            row.push_back(readColumn(st, c, kinds[size_t(c)]));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        failed(rc, error);
        sqlite3_reset(st);
        return false;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    rs = Recordset(std::move(columns), std::move(rows));
    const qsizetype n = rs.recordCount();
    if (n <= kMaxCachedRowsPerResult) {
        if (m_cachedRows + n > kMaxCachedRows || m_results.size() >= 4096) {
            m_results.clear();
            m_cachedRows = 0;
        }
        m_results.insert(key, Recordset::sharing(rs));
        m_cachedRows += n;
    }
    return true;
}

QString Catalogue::missingSchema()
{
    QStringList missing;
    for (const Schema::TableColumns &t : Schema::requiredColumns()) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "PRAGMA table_info(\"" + t.table.toUtf8() + "\")";
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            missing.append(t.table);
            sqlite3_finalize(st);
            continue;
        }
        QSet<QString> have;
        while (sqlite3_step(st) == SQLITE_ROW)
            have.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))).toCaseFolded());
        sqlite3_finalize(st);
        if (have.isEmpty()) {
            missing.append(QStringLiteral("table ") + t.table);
            continue;
        }
        for (const QString &c : t.columns)
            if (!have.contains(c.toCaseFolded()))
                missing.append(t.table + QLatin1Char('.') + c);
    }
    return missing.isEmpty() ? QString() : QStringLiteral("missing ") + missing.join(QStringLiteral(", "));
}
