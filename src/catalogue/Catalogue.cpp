/*
 * Opens catalogue files read-only and answers Jet SQL queries against them. open() sorts a path by
 * its first bytes, turns an Access file into a private SQLite copy, opens the SQLite file through
 * openCatalogueFile, may run checkFile, checks the schema, and then hands the connection to
 * ignoringCase, which may swap it for a private copy whose text ignores letter case. Queries pass
 * through two caches, prepared statements in prepare and small results in query, both keyed by the
 * Jet SQL text. causeOf turns engine result codes into Failure causes, both while opening and for
 * later queries through failed().
 */
#include "catalogue/Catalogue.h"

#include "catalogue/CaseColumns.h"
#include "catalogue/JetImport.h"
#include "catalogue/JetSql.h"
#include "catalogue/PrivateCopies.h"
#include "catalogue/Schema.h"
#include "catalogue/VerifiedCatalogues.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How a private copy was made, for keeping copies apart.
const QString kJetCopy = QStringLiteral("jet");
// Each tag goes with the file's identity to PrivateCopies::kept and keep, so an Access import and
// a case-ignoring copy of the same path are kept apart.
const QString kCaseCopy = QStringLiteral("nocase");

// How readColumn reads a result column, chosen once per column from its declared type.
enum class ColumnKind { Plain, Money, YesNo };

// Only prefixes count, so "CURRENCY(19,4)" is Money but "SMALLMONEY" is Plain; "BIT" must match
// whole. An expression column has no declared type and is Plain.
ColumnKind kindOfDeclType(const QByteArray &decl)
{
    const QByteArray d = decl.toUpper();
    if (d.startsWith("CURRENCY") || d.startsWith("MONEY"))
        return ColumnKind::Money;
    if (d.startsWith("YESNO") || d.startsWith("BOOL") || d == "BIT")
        return ColumnKind::YesNo;
    return ColumnKind::Plain;
}

// Null stays Null whatever the column's kind.
Value readColumn(const Sql::Statement &st, int col, ColumnKind kind)
{
    const Sql::Type type = st.type(col);
    if (type == Sql::Type::Null)
        return Value();
    switch (kind) {
    // The exact money reading is tried first; the integer, real and text fallbacks only keep
    // values it does not accept.
    case ColumnKind::Money: {
        // Reals and decimal texts are read from their decimal form, exactly.
        // A value that is no amount keeps its form, so that the program can
        // tell it from Null and refuse it as a price.
        if (const auto c = st.money(col))
            return Value::money(*c);
        if (type == Sql::Type::Integer)
            return Value::integer(st.int64(col));
        if (type == Sql::Type::Float)
            return Value::real(st.real(col));
        return Value::text(st.text(col));
    }
    // Any nonzero number is yes. A text is trimmed, then "true" or "yes" in any case, or any
    // nonzero number, is yes: " Yes " and "2" give true, while "no", "0.0" and "" give false.
    case ColumnKind::YesNo:
        if (type == Sql::Type::Integer)
            return Value::boolean(st.int64(col) != 0);
        if (type == Sql::Type::Float)
            return Value::boolean(st.real(col) != 0.0);
        {
            const QString t = st.text(col).trimmed();
            return Value::boolean(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                  || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
                                  || (t.toDouble() != 0.0));
        }
    // Plain columns keep the type the engine gives the value.
    case ColumnKind::Plain: break;
    }
    return st.value(col);
}

// Binds every parameter, in order; false with why when they do not fit.
bool bindAll(Sql::Statement &st, const QList<Value> &params, QString *error)
{
    // A count mismatch is refused before anything is bound: SQL with two "?" and one value gives
    // "The query expects 2 values, 1 given."
    if (st.parameterCount() != params.size()) {
        if (error)
            *error =
                QStringLiteral("The query expects %1 values, %2 given.").arg(st.parameterCount()).arg(params.size());
        return false;
    }
    // Parameters are numbered from 1, so value i goes to parameter i + 1.
    for (int i = 0; i < params.size(); ++i) {
        if (!st.bind(i + 1, params.at(i))) {
            if (error)
                *error = st.errorMessage();
            return false;
        }
    }
    return true;
}

// What an engine result code means for the file, in words that name the
// cause. Failure::Query for the errors of the SQL itself.
struct Cause
{
    Catalogue::Failure failure;
    QString text;
};

// Extended result codes carry the primary code in their low byte, so masking with 0xff maps, for
// example, SQLITE_IOERR_READ (266) to SQLITE_IOERR (10).
Cause causeOf(int rc, const QString &message, const QString &file)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Catalogue::Failure::Locked,
                QStringLiteral("the catalogue is locked by another program; try again when it has finished.")};
    // Reported as the unfinished change of another program, with the journal's name taken from the
    // file's own name.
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
    // Anything else is the SQL's own error, and the engine's message is kept as it stands;
    // failed() then adds no file name to it.
    default: return {Catalogue::Failure::Query, message};
    }
}

} // namespace

// Statements go before the connection closes, and the unkept private copy is removed only once no
// connection reads it.
Catalogue::~Catalogue()
{
    m_statements.clear();
    m_db.close();
    PrivateCopies::remove(m_tempCopy);
}

// stat comes before any open, so a FIFO or device is found NotRegular without being opened. Only
// ENOENT and ENOTDIR count as Missing; a refused stat is Other.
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
    // Up to 32 bytes from offset 0; a failed read leaves the head empty, and a short file a short
    // head, so the size tests below keep mid() inside it.
    char bytes[32] = {};
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    const QByteArray head(bytes, n > 0 ? qsizetype(n) : 0);
    // The Jet and ACE names lie at bytes 4 to 18, hence at least 19 bytes.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3")))
        return FileKind::SQLite;
    if (head.size() >= 19 && head.mid(4, 15) == QByteArrayLiteral("Standard Jet DB"))
        return FileKind::Jet;
    if (head.size() >= 19 && head.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"))
        return FileKind::Jet;
    return FileKind::Other;
}

// A read-only open also sets query_only, so the connection refuses any statement that would write;
// a writable one creates the file when absent.
bool Catalogue::openSqlite(const QString &file, bool readOnly, QString *error)
{
    const int flags = (readOnly ? Sql::OpenReadOnly : (Sql::OpenReadWrite | Sql::OpenCreate)) | Sql::OpenNoMutex;
    if (!m_db.open(file, flags) || (readOnly && !m_db.exec(QStringLiteral("PRAGMA query_only = 1;")))) {
        if (error)
            *error = m_db.errorMessage();
        return false;
    }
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
    // Bytes 18 and 19 of a SQLite header are its write and read format versions, 2 marking
    // write-ahead-log form; a header under 20 bytes is taken as not in that form.
    const bool walForm = header.size() >= 20 && (header.at(18) == 2 || header.at(19) == 2);
    // The path is percent-encoded with only "/" kept, so a "?" or "#" in a file name is not read
    // as part of the URI: "/a/b#1.db" becomes "file:/a/b%231.db".
    QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(file, "/"));
    if (walForm) {
        const QFileInfo log(file + QStringLiteral("-wal"));
        // An empty or absent log holds no changes, so reading the file immutable loses nothing; a
        // log with content would be skipped, so the file is refused.
        if (log.exists() && log.size() > 0)
            return fail(Failure::NeedsRecovery,
                        QStringLiteral("the catalogue has changes in %1 beside it that were never written into it; "
                                       "only the program that writes it can apply them, and this program only reads "
                                       "catalogues.")
                            .arg(log.fileName()));
        uri += QStringLiteral("?immutable=1");
    }
    // A writer's lock is waited for briefly; a longer one is reported.
    if (!m_db.open(uri, Sql::OpenReadOnly | Sql::OpenNoMutex | Sql::OpenUri, 1000)) {
        // An open failure with no file cause is reported as Unreadable.
        const Cause c = causeOf(m_db.errorCode(), m_db.errorMessage(), file);
        return fail(c.failure == Failure::Query ? Failure::Unreadable : c.failure, c.text);
    }
    if (!m_db.exec(QStringLiteral("PRAGMA query_only = 1;")))
        return fail(Failure::Unreadable, m_db.errorMessage());

    // One statement that reads the file's first page and its schema: the
    // file's state (locked, unfinished change, damaged) shows here.
    QString message;
    // Gives SQLITE_OK with the first column's text, or the error code of preparing or stepping, or
    // SQLITE_DONE when a run gives no row without failing; message holds the engine's words.
    const auto firstResult = [this, &message](const QString &sql, QString *text) {
        Sql::Statement st = m_db.prepare(sql);
        if (!st.isValid()) {
            message = st.errorMessage();
            return st.errorCode();
        }
        if (st.next()) {
            *text = st.text(0);
            return int(SQLITE_OK);
        }
        message = st.errorMessage();
        return st.failed() ? st.errorCode() : int(SQLITE_DONE);
    };
    QString text;
    // Counting the schema's rows makes the engine read the first page and the schema.
    const int rc = firstResult(QStringLiteral("SELECT count(*) FROM sqlite_schema"), &text);
    if (rc != SQLITE_OK) {
        // What the engine cannot read in the file's header or schema (a
        // format it does not know) is damage to this program too.
        const Cause c = causeOf(rc, message, file);
        // A cause left as Query here, such as a format the engine does not know, is worded as
        // damage.
        return fail(c.failure == Failure::Query ? Failure::Damaged : c.failure,
                    c.failure == Failure::Query ? QStringLiteral("the catalogue is damaged (%1).").arg(message)
                                                : c.text);
    }
    // Set only on success; openReader opens its connections with the same URI.
    m_uri = uri;
    // The check is left pending only when this file's current identity was not found whole before;
    // m_checkedFile keeps its name for fullCheck.
    if (verify && !VerifiedCatalogues::isRemembered(file, VerifiedCatalogues::identity(file))) {
        m_needsFullCheck = true;
        m_checkedFile = file;
    }
    return true;
}

// The full check: every page, and every row of every table against each of
// its indexes (an index that disagrees with its table answers searches
// wrongly, and only this check sees it). Its words name no file.
bool Catalogue::checkFile(const QString &file, QString *error, Failure *failure)
{
    const auto fail = [&](Failure f, const QString &text) {
        if (error)
            *error = text;
        if (failure)
            *failure = f;
        return false;
    };
    // The identity before the check: a file changed meanwhile is checked
    // again next time.
    const QString identity = VerifiedCatalogues::identity(file);
    // A remembered identity means the check already passed for this state of the file.
    if (VerifiedCatalogues::isRemembered(file, identity)) {
        m_needsFullCheck = false;
        return true;
    }
    // The argument 1 limits the check to its first finding; a whole file gives one row, "ok".
    Sql::Statement st = m_db.prepare(QStringLiteral("PRAGMA integrity_check(1)"));
    const bool row = st.isValid() && st.next();
    if (!row) {
        // A check that gives no row and no error code is taken as damage.
        const int rc = st.errorCode() != 0 ? st.errorCode() : int(SQLITE_CORRUPT);
        const Cause c = causeOf(rc, st.errorMessage(), file);
        // An interrupted check is a stopped query, not damage.
        if (rc == SQLITE_INTERRUPT)
            return fail(Failure::Query, st.errorMessage());
        // An index whose text comparison this program does not have, and
        // the like, are damage too.
        return fail(c.failure == Failure::Query ? Failure::Damaged : c.failure,
                    c.failure == Failure::Query
                        ? QStringLiteral("the catalogue is damaged (%1).").arg(st.errorMessage())
                        : c.text);
    }
    QString text = st.text(0);
    if (text != QLatin1String("ok")) {
        // The check's first finding, on one line.
        text.remove(QStringLiteral("*** in database main ***"));
        return fail(Failure::Damaged, QStringLiteral("the catalogue is damaged (%1).").arg(text.simplified()));
    }
    // Remembered under the identity taken before the check.
    VerifiedCatalogues::remember(file, identity);
    m_needsFullCheck = false;
    return true;
}

bool Catalogue::fullCheck(QString *error, Failure *failure)
{
    if (failure)
        *failure = Failure::None;
    // m_checkedFile is set only for a file opened with verify; otherwise the file the engine reads
    // is checked. A catalogue in memory has no file name.
    const QString file = m_checkedFile.isEmpty() ? fileName() : m_checkedFile;
    if (file.isEmpty())
        return true; // a catalogue in memory
    QString why;
    if (checkFile(file, &why, failure))
        return true;
    // checkFile's words name no file, so the path is put in front here.
    if (error)
        *error = m_path + QStringLiteral(" : ") + why;
    return false;
}

std::unique_ptr<Catalogue> Catalogue::open(const QString &path, QString *error, const Progress &progress,
                                           Failure *failure, Check check)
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
    // Missing, NotRegular and Other end here; Jet and SQLite go on with file set to what the
    // engine is to read.
    switch (fileKind(path)) {
    case FileKind::Missing: return fail(Failure::Missing, QStringLiteral("the file does not exist."));
    case FileKind::NotRegular:
        return fail(Failure::NotRegularFile, QStringLiteral("not a regular file, so not a catalogue database."));
    case FileKind::Other:
        // Other covers both an unreadable file and one of another format; readability tells them
        // apart.
        if (!QFileInfo(path).isReadable())
            return fail(Failure::Unreadable, QStringLiteral("the file cannot be read."));
        return fail(Failure::NotCatalogue, QStringLiteral("not a catalogue database (neither SQLite nor Access)."));
    case FileKind::Jet: {
        // The copy kept of this very file, or a new one, kept when the file
        // did not change while it was read.
        const QString identity = VerifiedCatalogues::identity(path);
        cat->m_readsCopy = true;
        file = PrivateCopies::kept(path, identity, kJetCopy);
        if (!file.isEmpty())
            break;
        // The import's error is passed on as it stands, without the path in front, and any import
        // failure counts as damage.
        if (!JetImport::toSqlite(path, &file, &err, progress)) {
            if (error)
                *error = err;
            if (failure)
                *failure = Failure::Damaged;
            return nullptr;
        }
        cat->m_tempCopy = file;
        if (VerifiedCatalogues::identity(path) == identity) {
            if (QString keptCopy = PrivateCopies::keep(file, path, identity, kJetCopy); !keptCopy.isEmpty()) {
                file = std::move(keptCopy);
                cat->m_tempCopy.clear();
            }
        }
        break;
    }
    case FileKind::SQLite: break;
    }
    // The private copy of an Access file was checked as it was made.
    Failure why = Failure::None;
    // verify is false for an Access copy, so its check is never pending.
    if (!cat->openCatalogueFile(file, !cat->m_readsCopy, &err, &why))
        return fail(why, err);
    // A file that the program reads through a private copy ignoring letter
    // case is checked before it is copied.
    const bool copied = cat->m_tempCopy.isEmpty() && !CaseColumns::of(cat->m_db).isEmpty();
    if (cat->m_needsFullCheck && (check == Check::WhileOpening || copied) && !cat->checkFile(file, &err, &why))
        return fail(why, err);
    // The schema is tested before ignoringCase, so no copy is made of a file lacking the
    // catalogue's tables.
    const QString missing = cat->missingSchema();
    if (!missing.isEmpty())
        return fail(Failure::NotCatalogue, QStringLiteral("not a QELT catalogue: ") + missing);
    // ignoringCase takes ownership of the released catalogue and deletes it on failure; any
    // failure there is reported as Unreadable.
    auto readable = cat.release()->ignoringCase(path, error);
    if (!readable && failure)
        *failure = Failure::Unreadable;
    return readable;
}

// A private copy is never copied again, so m_readsCopy gives no columns and the catalogue is
// handed back as it is.
std::unique_ptr<Catalogue> Catalogue::ignoringCase(const QString &path, QString *error)
{
    // A file whose text columns heed letter case (made by another tool) is
    // read from a private copy that compares them as the catalogue does.
    const QStringList columns = m_readsCopy ? QStringList() : CaseColumns::of(m_db);
    if (columns.isEmpty())
        return std::unique_ptr<Catalogue>(this);
    // source owns the opened catalogue and deletes it on every return; the copy is made from the
    // path itself, not through this connection.
    std::unique_ptr<Catalogue> source(this);
    std::unique_ptr<Catalogue> copy(new Catalogue);
    copy->m_path = path;
    copy->m_caseColumns = columns;
    copy->m_readsCopy = true;
    QString err;
    // The copy kept of this very file when there is one.
    const QString identity = VerifiedCatalogues::identity(path);
    // A kept copy that cannot be opened is closed and a new one is made.
    if (const QString kept = PrivateCopies::kept(path, identity, kCaseCopy); !kept.isEmpty()) {
        if (copy->openSqlite(kept, true, &err))
            return copy;
        copy->m_db.close();
    }
    // create() gives a new file name; copyIgnoringCase writes into it in place while it is still
    // empty.
    copy->m_tempCopy = PrivateCopies::create(&err);
    if (copy->m_tempCopy.isEmpty()) {
        if (error)
            *error = path + QStringLiteral(" : cannot make a private copy: ") + err;
        return nullptr;
    }
    const bool made = CaseColumns::copyIgnoringCase(path, copy->m_tempCopy, &err);
    QString file = copy->m_tempCopy;
    // Kept for later starts when the file did not change while it was read.
    if (made && VerifiedCatalogues::identity(path) == identity) {
        if (QString keptCopy = PrivateCopies::keep(file, path, identity, kCaseCopy); !keptCopy.isEmpty()) {
            file = std::move(keptCopy);
            copy->m_tempCopy.clear();
        }
    }
    // At most three of the columns are named: of five found, only the first three appear.
    if (!made || !copy->openSqlite(file, true, &err)) {
        if (error)
            *error = path
                     + QStringLiteral(" : its text columns compare letter case (%1), and a private copy that "
                                      "ignores it cannot be made: %2. Rebuild the file with qelt-mkcatalogue.")
                           .arg(columns.mid(0, 3).join(QStringLiteral(", ")), err);
        return nullptr;
    }
    return copy;
}

// The connection is writable while the scripts run and set query_only afterwards. The ":memory:"
// path gives no file name, so fullCheck passes at once and openReader refuses it.
std::unique_ptr<Catalogue> Catalogue::fromSql(const QStringList &scripts, QString *error)
{
    std::unique_ptr<Catalogue> cat(new Catalogue);
    cat->m_path = QStringLiteral(":memory:");
    if (!cat->openSqlite(QStringLiteral(":memory:"), false, error))
        return nullptr;
    for (const QString &script : scripts) {
        if (!cat->m_db.exec(script)) {
            if (error)
                *error = cat->m_db.errorMessage();
            return nullptr;
        }
    }
    if (!cat->m_db.exec(QStringLiteral("PRAGMA query_only = 1;"))) {
        if (error)
            *error = cat->m_db.errorMessage();
        return nullptr;
    }
    return cat;
}

// The catalogue lives in an inner scope so its connection is closed before the rename. The guard
// also runs after a rename that succeeded, when no temporary file is left.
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
        const auto exec = [&cat, error](const QString &sql) {
            if (cat.m_db.exec(sql))
                return true;
            if (error)
                *error = cat.m_db.errorMessage();
            return false;
        };
        // No journal and one transaction around all scripts; a failure leaves the temporary file,
        // which the guard removes.
        if (!exec(QStringLiteral("PRAGMA journal_mode = OFF; BEGIN;")))
            return false;
        for (const QString &script : scripts)
            if (!exec(script))
                return false;
        if (!exec(QStringLiteral("COMMIT; ANALYZE;")))
            return false;
        const QString missing = cat.missingSchema();
        if (!missing.isEmpty()) {
            if (error)
                *error = missing;
            return false;
        }
    }
    // QFile::rename does not replace an existing file, so the old one is removed first.
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        if (error)
            *error = QStringLiteral("cannot rename %1 to %2").arg(temp, path);
        return false;
    }
    return true;
}

// Keyed by the untranslated Jet SQL. The returned pointer stays valid until a later call clears
// the cache; at 128 entries the whole cache is emptied, not one entry.
Sql::Statement *Catalogue::prepare(const QString &jetSql, QString *error)
{
    if (const auto it = m_statements.find(jetSql); it != m_statements.end())
        return &it->second;
    Sql::Statement st = m_db.prepare(JetSql::translate(jetSql));
    if (!st.isValid()) {
        failed(st.errorCode(), st.errorMessage(), error);
        return nullptr;
    }
    if (m_statements.size() >= 128)
        m_statements.clear();
    return &m_statements.emplace(jetSql, std::move(st)).first->second;
}

namespace {
// A result over 5000 rows is never cached; the cache holds at most 200000 rows in all.
constexpr qsizetype kMaxCachedRowsPerResult = 5000;
constexpr qsizetype kMaxCachedRows = 200000;

// Each value adds its kind number as well as its text, so an integer 5 and a text "5" give
// different keys for the same SQL.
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

bool Catalogue::statementFailed(const Sql::Statement &st, QString *error)
{
    failed(st.errorCode(), st.errorMessage(), error);
    return false;
}

// A Query cause keeps the engine's message alone; the causes that concern the file are put after
// its path.
void Catalogue::failed(int rc, const QString &message, QString *error)
{
    const Cause c = causeOf(rc, message, m_path);
    m_lastFailure = c.failure;
    if (error)
        *error = c.failure == Failure::Query ? c.text : m_path + QStringLiteral(" : ") + c.text;
}

// rs is closed first, so a failure leaves it empty. A cached result is handed out before the
// connection is looked at.
bool Catalogue::query(const QString &jetSql, const QList<Value> &params, Recordset &rs, QString *error, Caching caching)
{
    rs.close();
    m_lastFailure = Failure::None;
    const QString key = caching == Caching::Keep ? resultKey(jetSql, params) : QString();
    if (caching == Caching::Keep) {
        if (const auto it = m_results.constFind(key); it != m_results.constEnd()) {
            rs = Recordset::sharing(*it);
            return true;
        }
    }
    if (!m_db.isOpen()) {
        if (error)
            *error = QStringLiteral("The catalogue is not open.");
        return false;
    }
    Sql::Statement *st = prepare(jetSql, error);
    if (!st)
        return false;
    // The cached statement is shared with later calls of the same SQL; the guard is in place
    // before binding, so every return below passes through it.
    const Sql::ResetGuard reset(*st);
    if (!bindAll(*st, params, error))
        return false;
    const int ncol = st->columnCount();
    QStringList columns;
    std::vector<ColumnKind> kinds;
    // Kinds come from the declared types once, before stepping, and serve every row.
    for (int c = 0; c < ncol; ++c) {
        columns.append(st->columnName(c));
        kinds.push_back(kindOfDeclType(st->declaredType(c)));
    }
    std::vector<std::vector<Value>> rows;
    while (st->next()) {
        std::vector<Value> row;
        row.reserve(size_t(ncol));
        for (int c = 0; c < ncol; ++c)
            row.push_back(readColumn(*st, c, kinds[size_t(c)]));
        rows.push_back(std::move(row));
    }
    // A step that fails, for an interrupt or damage, throws away the rows read so far.
    if (st->failed()) {
        failed(st->errorCode(), st->errorMessage(), error);
        return false;
    }
    rs = Recordset(std::move(columns), std::move(rows));
    const qsizetype n = rs.recordCount();
    // When a new result would pass the total, the whole cache is emptied first: 199000 cached rows
    // plus a result of 2000 leaves only those 2000.
    if (caching == Caching::Keep && n <= kMaxCachedRowsPerResult) {
        if (m_cachedRows + n > kMaxCachedRows || m_results.size() >= 4096) {
            m_results.clear();
            m_cachedRows = 0;
        }
        m_results.insert(key, Recordset::sharing(rs));
        m_cachedRows += n;
    }
    return true;
}

// Nothing is cached here; the caller owns the statement. A binding failure returns an empty
// statement and leaves lastFailure at None.
Sql::Statement Catalogue::statement(const QString &jetSql, const QList<Value> &params, QString *error)
{
    m_lastFailure = Failure::None;
    Sql::Statement st = m_db.prepare(JetSql::translate(jetSql));
    if (!st.isValid()) {
        failed(st.errorCode(), st.errorMessage(), error);
        return st;
    }
    if (!bindAll(st, params, error))
        return Sql::Statement();
    return st;
}

// The fields are copied before the file is looked at. m_tempCopy is not copied, so only this
// catalogue removes its private copy.
std::unique_ptr<Catalogue> Catalogue::openReader(QString *error) const
{
    std::unique_ptr<Catalogue> reader(new Catalogue);
    reader->m_path = m_path;
    reader->m_caseColumns = m_caseColumns;
    reader->m_uri = m_uri;
    reader->m_checkedFile = m_checkedFile;
    reader->m_needsFullCheck = m_needsFullCheck;
    const QString file = fileName();
    if (file.isEmpty()) {
        if (error)
            *error = QStringLiteral("The catalogue has no file to read.");
        return nullptr;
    }
    // Read the way this connection reads it (a file in write-ahead-log form
    // as it stands).
    if (!m_uri.isEmpty()) {
        if (!reader->m_db.open(m_uri, Sql::OpenReadOnly | Sql::OpenNoMutex | Sql::OpenUri, 1000)
            || !reader->m_db.exec(QStringLiteral("PRAGMA query_only = 1;"))) {
            if (error)
                *error = reader->m_db.errorMessage();
            return nullptr;
        }
        return reader;
    }
    if (!reader->openSqlite(file, true, error))
        return nullptr;
    return reader;
}

// Tables are named inside plain double quotes. A table that cannot be asked about is listed by
// name alone, one without columns as "table X", and columns are compared case-folded: "missing
// table Parts, Options.Code".
QString Catalogue::missingSchema()
{
    QStringList missing;
    for (const Schema::TableColumns &t : Schema::requiredColumns()) {
        Sql::Statement st = m_db.prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(t.table));
        if (!st.isValid()) {
            missing.append(t.table);
            continue;
        }
        QSet<QString> have;
        while (st.next())
            have.insert(st.text(1).toCaseFolded());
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
