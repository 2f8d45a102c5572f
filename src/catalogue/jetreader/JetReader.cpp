/*
 * Reads an Access file through mdbtools and copies it into a new SQLite database. open checks that
 * the file is whole: its size is a multiple of the page size, its catalogue names MSysObjects, and
 * MSysObjects yields as many rows as its definition counts. For each user table, open then loads
 * the definition, the row count and the primary key columns that are not yes/no into Private,
 * whose three vectors stay index-aligned with tables(). copyTo must follow a successful open: it
 * creates each table, decodes every row from the page bytes into a prepared INSERT, checks row
 * counts and key columns for damage, adds those fixed indexes whose table and columns exist, and
 * commits.
 */
#include "catalogue/jetreader/JetReader.h"

#include "catalogue/Sql.h"
#include "catalogue/jetreader/JetValues.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <mdbtools.h>
#include <vector>

namespace {

// Row offsets on a data page carry flags in their top bits.
constexpr int kOffsetMask = 0x1fff;
// A long value (memo, OLE) starts with a 12-byte reference to its data.
constexpr int kLongValueHeader = MDB_MEMO_OVERHEAD;

// Doubles each inner double quote to make an SQL identifier: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The declared type sets SQLite column affinity by its words: YESNO gives NUMERIC affinity, so -1
// and 0 stay integers, and any declaration containing TEXT gives TEXT affinity.
const char *declaredType(int colType)
{
    switch (colType) {
    case MDB_BOOL: return "YESNO";
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: return "INTEGER";
    // TEXT affinity keeps the exact decimal; the engine reads any CURRENCY
    // column as money.
    case MDB_MONEY: return "CURRENCY TEXT";
    case MDB_FLOAT:
    case MDB_DOUBLE: return "REAL";
    case MDB_DATETIME: return "TEXT";
    case MDB_TEXT:
    case MDB_MEMO: return "TEXT COLLATE NOCASE";
    case MDB_NUMERIC: return "DECIMAL TEXT";
    case MDB_REPID: return "TEXT";
    default: return "BLOB"; // binary, OLE and any kind this reader does not know
    }
}

// Bytes that a fixed-size value occupies; 0 for values of variable size.
int fixedSize(int colType)
{
    switch (colType) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    // A replication ID is 16 bytes, turned into text by mdb_uuid_to_string.
    case MDB_REPID: return 16;
    // A decimal is one sign byte followed by four 32-bit words, which is the layout decimalText
    // reads.
    case MDB_NUMERIC: return 17;
    default: return 0;
    }
}

// On failure, copies the connection's message into *error, which must not be null; callers may
// wrap it further.
bool exec(Sql::Database &db, const QString &sql, QString *error)
{
    if (db.exec(sql))
        return true;
    *error = db.errorMessage();
    return false;
}

// The catalogue's indexes (as its SQLite form declares them), made for the
// tables of the copy that have the columns.
struct IndexDef
{
    const char *table;
    const char *name;
    // Up to three names. Unused slots are null, and the first null ends the list.
    const char *columns[3];
};
// An entry is made only when its table exists in the copy (compared case-insensitively), when
// every listed column exists, and when no copied table already has the index's name.
constexpr IndexDef kCatalogueIndexes[] = {
    {"ObParts", "ObParts_Item", {"Item"}},
    {"ObParts", "ObParts_ItemBase", {"ItemBase"}},
    {"ObPartsCat", "ObPartsCat_ItemBase", {"ItemBase"}},
    {"CatIn", "CatIn_Item", {"Item"}},
    {"CatIn", "CatIn_FunGrp", {"FunGrp"}},
    {"CatFun", "CatFun_Item", {"Item"}},
    {"CatOut", "CatOut_Item", {"Item"}},
    {"obpartsoptions", "obpartsoptions_SWCode", {"SWCode"}},
    {"ObPartsExtention", "ObPartsExtention_Item", {"Item", "Grp"}},
    {"ObPartsExtention", "ObPartsExtention_SWCode", {"SWCode"}},
    {"ObPartsExtention", "ObPartsExtention_SWRec", {"SWRec"}},
};

} // namespace

// open fills defs, keyColumns and tables together, so index i of each refers to the same table.
struct JetReader::Private
{
    MdbHandle *mdb = nullptr;
    std::vector<MdbTableDef *> defs;
    // Per table, the columns of its primary key (yes/no columns left out:
    // their Null flag is their value).
    std::vector<std::vector<int>> keyColumns;
    QList<Table> tables;
    // Scratch buffer for a memo's raw bytes before they are converted to UTF-8.
    QByteArray longValue;

    // Definitions are freed before the handle they were read from is closed.
    ~Private()
    {
        for (MdbTableDef *t : defs)
            mdb_free_tabledef(t);
        if (mdb)
            mdb_close(mdb);
    }

    // Valid only after mdb_open has succeeded; mdb is null before that.
    int pageSize() const { return int(mdb->fmt->pg_size); }

    // True when the range [start, start+size) lies inside one page. With 4096-byte pages, start
    // 4000 and size 96 fit, but size 97 does not.
    bool fits(qint64 start, qint64 size) const { return start >= 0 && size >= 0 && start + size <= pageSize(); }

    // Text as UTF-8 (the library converts Jet 4 compressed Unicode and Jet 3
    // code pages). Three bytes per source byte hold any of them.
    void toUtf8(const unsigned char *raw, int size, QByteArray *out) const
    {
        // Room for three output bytes per input byte plus a margin; 10 raw bytes give a 34-byte
        // buffer.
        out->resize(qsizetype(size) * 3 + 4);
        const int n =
            mdb_unicode2ascii(mdb, reinterpret_cast<const char *>(raw), size_t(size), out->data(), size_t(out->size()));
        // The returned count is clamped to the range 0 to size−1, so a negative result becomes an
        // empty text.
        out->resize(qBound(0, n, int(out->size()) - 1));
    }

    // The data of a memo or OLE value: kept in the row, on one page, or in a
    // chain of pages. A chain is followed only as far as the declared length
    // and never twice through the same row, so a damaged chain ends here.
    bool readLongValue(const unsigned char *header, int size, QByteArray *out, QString *why)
    {
        out->clear();
        // Too short to hold a reference, so it is read as an empty value rather than as damage.
        if (size < kLongValueHeader)
            return true;
        const quint32 lengthAndFlags = qFromLittleEndian<quint32>(header);
        quint32 pageRow = qFromLittleEndian<quint32>(header + 4);
        // With bit 31 set, the data follows the 12-byte header inside the row itself, and its
        // length is not checked against the header.
        if (lengthAndFlags & 0x80000000u) {
            out->append(reinterpret_cast<const char *>(header) + kLongValueHeader, size - kLongValueHeader);
            return true;
        }
        void *page = nullptr;
        int offset = 0;
        size_t length = 0;
        // With bit 30 set, pageRow names a single row on another page that holds the whole value,
        // and that row's length must equal the low 30 bits.
        if (lengthAndFlags & 0x40000000u) {
            if (mdb_find_pg_row(mdb, int(pageRow), &page, &offset, &length) != 0 || !fits(offset, qint64(length))) {
                *why = QStringLiteral("a memo or OLE value points to a missing page");
                return false;
            }
            // A damaged page gives another length (a zeroed one: its whole
            // size, or nothing) than the value declares.
            const quint32 declared = lengthAndFlags & 0x3fffffffu;
            if (length != declared) {
                *why = length < declared ? QStringLiteral("a memo or OLE value is shorter than its declared length")
                                         : QStringLiteral("a memo or OLE value is longer than its declared length");
                return false;
            }
            out->append(static_cast<const char *>(page) + offset, qsizetype(length));
            return true;
        }
        // With neither flag set, any other bit in the top byte is refused; what remains is the
        // total length of a chain.
        if (lengthAndFlags & 0xff000000u) {
            *why = QStringLiteral("a memo or OLE value has an unknown form");
            return false;
        }
        const quint32 declared = lengthAndFlags;
        QSet<quint32> visited;
        // The bits above the low 8 of pageRow select the page, and zero there ends the chain. Each
        // linked row starts with 4 bytes that give the next pageRow, followed by its data.
        while ((pageRow >> 8) != 0) {
            // A pageRow seen twice would loop forever; the set stops that.
            if (visited.contains(pageRow)) {
                *why = QStringLiteral("a memo or OLE value refers back to itself");
                return false;
            }
            visited.insert(pageRow);
            if (mdb_find_pg_row(mdb, int(pageRow), &page, &offset, &length) != 0 || length < 4
                || !fits(offset, qint64(length))) {
                *why = QStringLiteral("a memo or OLE value points to a missing page");
                return false;
            }
            const auto *row = static_cast<const unsigned char *>(page) + offset;
            // Checked before appending, so an over-long chain stops at once. If 100 bytes are
            // declared and 60 have been read, a row carrying 45 data bytes fails here.
            if (quint64(out->size()) + length - 4 > declared) {
                *why = QStringLiteral("a memo or OLE value is longer than its declared length");
                return false;
            }
            out->append(reinterpret_cast<const char *>(row) + 4, qsizetype(length - 4));
            pageRow = qFromLittleEndian<quint32>(row);
        }
        // After the last link, the total must equal the declared length exactly.
        if (quint64(out->size()) != declared) {
            *why = QStringLiteral("a memo or OLE value is shorter than its declared length");
            return false;
        }
        return true;
    }

    bool copyTable(Sql::Database &db, MdbTableDef *def, const Table &table, const std::vector<int> &key,
                   qint64 &rowsDone, const Progress &progress, QString *error);
};

JetReader::JetReader() : d(std::make_unique<Private>())
{}

JetReader::~JetReader() = default;

// Empty until open succeeds; it then holds the user tables in catalogue order.
const QList<JetReader::Table> &JetReader::tables() const
{
    return d->tables;
}

namespace {

// The columns (0-based) of the table's primary key that can be Null.
std::vector<int> primaryKey(MdbTableDef *def)
{
    std::vector<int> key;
    // The library keeps the indexes in the table's definition (what it
    // returns is not them).
    mdb_read_indices(def);
    const GPtrArray *indexes = def->indices;
    if (!indexes)
        return key;
    for (unsigned i = 0; i < indexes->len; ++i) {
        const auto *index = static_cast<const MdbIndex *>(g_ptr_array_index(indexes, i));
        // index_type 1 marks the primary key. Only the first such index is used, because the loop
        // breaks after it.
        if (!index || index->index_type != 1) // the primary key
            continue;
        for (unsigned k = 0; k < index->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            // key_col_num is 1-based. Numbers out of range are skipped rather than treated as
            // damage.
            const int col = index->key_col_num[k] - 1;
            if (col < 0 || col >= int(def->num_cols))
                continue;
            const auto *column = static_cast<const MdbColumn *>(g_ptr_array_index(def->columns, unsigned(col)));
            if (column->col_type != MDB_BOOL)
                key.push_back(col);
        }
        break;
    }
    return key;
}

} // namespace

bool JetReader::open(const QString &path, QString *error)
{
    const QByteArray file = QFile::encodeName(path);
    // If a later step fails, d->mdb stays open, and the destructor closes it.
    d->mdb = mdb_open(file.constData(), MDB_NOFLAGS);
    if (!d->mdb) {
        *error = QStringLiteral("not an Access database, or the file is damaged.");
        return false;
    }
    // Access files are whole pages: one that ends inside a page was cut short.
    if (const qint64 size = QFileInfo(path).size(); size % d->pageSize() != 0) {
        *error = QStringLiteral("the file ends inside a page (%1 bytes, in pages of %2); it was cut short.")
                     .arg(size)
                     .arg(d->pageSize());
        return false;
    }
    if (!mdb_read_catalog(d->mdb, MDB_TABLE)) {
        *error = QStringLiteral("the list of tables cannot be read; the file is damaged.");
        return false;
    }
    // Every Access file lists its own system tables; a list without them
    // was not read from a whole file.
    bool systemTables = false;
    for (unsigned i = 0; i < d->mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(d->mdb->catalog, i));
        // The name is compared case-insensitively, bounded by the fixed-size name field.
        if (entry && qstrnicmp(entry->object_name, "MSysObjects", sizeof entry->object_name) == 0)
            systemTables = true;
    }
    if (!systemTables) {
        *error = QStringLiteral("the list of tables cannot be read; the file is damaged.");
        return false;
    }
    // The file's own list of objects holds as many rows as its definition
    // counts; a list that lost pages names only some of the tables.
    {
        // This entry is built by hand to read MSysObjects directly from table page 2, without
        // relying on the catalogue list just read.
        MdbCatalogEntry objects;
        std::memset(&objects, 0, sizeof objects);
        objects.mdb = d->mdb;
        objects.object_type = MDB_TABLE;
        objects.table_pg = 2;
        std::strcpy(objects.object_name, "MSysObjects");
        MdbTableDef *def = mdb_read_table(&objects);
        if (!def) {
            *error = QStringLiteral("the list of tables cannot be read; the file is damaged.");
            return false;
        }
        qint64 rows = 0;
        // If the columns cannot be read, rows stays 0, and the comparison below fails unless the
        // definition counts no rows.
        if (mdb_read_columns(def)) {
            mdb_rewind_table(def);
            // Counting stops one past the declared count, so a table that yields endless rows
            // still ends. A declared 50 stops at 51 and is reported as a mismatch.
            while (mdb_fetch_row(def) && rows <= qint64(def->num_rows))
                ++rows;
        }
        const qint64 counted = qint64(def->num_rows);
        mdb_free_tabledef(def);
        if (rows != counted) {
            *error = QStringLiteral("the list of tables is damaged: it should hold %1 objects, but %2 could be read.")
                         .arg(counted)
                         .arg(rows);
            return false;
        }
    }
    for (unsigned i = 0; i < d->mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(d->mdb->catalog, i));
        // Only user tables are copied; system tables are skipped.
        if (!entry || !mdb_is_user_table(entry))
            continue;
        const QString name =
            QString::fromUtf8(entry->object_name, qstrnlen(entry->object_name, sizeof entry->object_name));
        MdbTableDef *def = mdb_read_table(entry);
        if (!def) {
            *error = QStringLiteral("the table \"%1\" cannot be read; the file is damaged.").arg(name);
            return false;
        }
        // Stored before the column check, so the destructor frees it even when open fails on the
        // next line.
        d->defs.push_back(def);
        // copyTable relies on columns->len being equal to num_cols.
        if (!mdb_read_columns(def) || def->num_cols == 0 || !def->columns || def->columns->len != def->num_cols) {
            *error = QStringLiteral("the columns of the table \"%1\" cannot be read; the file is damaged.").arg(name);
            return false;
        }
        d->tables.append({name, qint64(def->num_rows)});
        d->keyColumns.push_back(primaryKey(def));
    }
    return true;
}

bool JetReader::copyTo(const QString &sqlitePath, const Progress &progress, QString *error)
{
    // The indexes on text columns are ordered by the catalogue's own NOCASE,
    // which the connection installs.
    Sql::Database out;
    if (!out.open(sqlitePath, Sql::OpenReadWrite | Sql::OpenCreate | Sql::OpenNoMutex)) {
        *error = QStringLiteral("cannot write %1: %2").arg(sqlitePath, out.errorMessage());
        return false;
    }
    // A private scratch copy: a crash leaves only a file that is thrown away.
    if (!exec(out,
              QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE;"
                             " PRAGMA cache_size = -32768; BEGIN;"),
              error))
        return false;
    // Counts rows over all tables; this is the number that progress receives.
    qint64 rowsDone = 0;
    // i picks the same table in defs, tables and keyColumns.
    for (size_t i = 0; i < d->defs.size(); ++i)
        if (!d->copyTable(out, d->defs[i], d->tables.at(qsizetype(i)), d->keyColumns[i], rowsDone, progress, error))
            return false;

    for (const IndexDef &index : kCatalogueIndexes) {
        const auto table = std::find_if(d->tables.cbegin(), d->tables.cend(), [&](const Table &t) {
            return t.name.compare(QLatin1String(index.table), Qt::CaseInsensitive) == 0;
        });
        if (table == d->tables.cend())
            continue;
        // The table's position in tables gives its definition in defs.
        const MdbTableDef *def = d->defs[size_t(table - d->tables.cbegin())];
        QStringList columns;
        // Each wanted name is matched case-insensitively, and the column's stored spelling is what
        // goes into the index.
        for (const char *wanted : index.columns) {
            if (!wanted)
                break;
            for (unsigned c = 0; c < def->num_cols; ++c) {
                const auto *col = static_cast<const MdbColumn *>(g_ptr_array_index(def->columns, c));
                const QString name = QString::fromUtf8(col->name, qstrnlen(col->name, sizeof col->name));
                if (name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0)
                    columns.append(quoted(name));
            }
        }
        // The index is skipped unless exactly one column matched for each listed name.
        // ObPartsExtention_Item, for example, needs both Item and Grp.
        if (columns.size() != int(std::count_if(std::begin(index.columns), std::end(index.columns), [](const char *c) {
                return c != nullptr;
            })))
            continue;
        // In SQLite, tables and indexes share one namespace, so an index named like a copied table
        // could not be created.
        const bool nameTaken = std::any_of(d->tables.cbegin(), d->tables.cend(), [&](const Table &t) {
            return t.name.compare(QLatin1String(index.name), Qt::CaseInsensitive) == 0;
        });
        if (nameTaken)
            continue;
        if (!exec(out,
                  QStringLiteral("CREATE INDEX %1 ON %2 (%3);")
                      .arg(quoted(QLatin1String(index.name)), quoted(table->name), columns.join(QLatin1String(", "))),
                  error))
            return false;
        // Called after each index, with the count unchanged, so a listener still sees activity
        // while indexes are built.
        if (progress)
            progress(rowsDone);
    }
    // Tables and indexes are committed as one transaction. ANALYZE then gathers statistics, and
    // analysis_limit bounds how many rows it examines per index.
    return exec(out, QStringLiteral("COMMIT; PRAGMA analysis_limit = 1000; ANALYZE;"), error);
}

bool JetReader::Private::copyTable(Sql::Database &db, MdbTableDef *def, const Table &table, const std::vector<int> &key,
                                   qint64 &rowsDone, const Progress &progress, QString *error)
{
    const int ncols = int(def->num_cols);
    std::vector<MdbColumn *> columns(size_t(ncols), nullptr);
    QStringList declarations;
    for (int c = 0; c < ncols; ++c) {
        columns[size_t(c)] = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, unsigned(c)));
        const MdbColumn *col = columns[size_t(c)];
        declarations.append(quoted(QString::fromUtf8(col->name, qstrnlen(col->name, sizeof col->name)))
                            + QLatin1Char(' ') + QLatin1String(declaredType(col->col_type)));
    }
    // Column names are quoted as Access spells them, each followed by its declared type.
    const QString create =
        QStringLiteral("CREATE TABLE %1 (%2);").arg(quoted(table.name), declarations.join(QLatin1String(", ")));
    if (!exec(db, create, error)) {
        *error = QStringLiteral("the table \"%1\" cannot be copied: %2").arg(table.name, *error);
        return false;
    }
    QStringList marks;
    for (int c = 0; c < ncols; ++c)
        marks.append(QStringLiteral("?"));
    // There is one placeholder per column, bound by column number, so the VALUES order matches the
    // CREATE TABLE order.
    Sql::Statement st =
        db.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2);").arg(quoted(table.name), marks.join(QLatin1Char(','))));
    if (!st.isValid()) {
        *error = st.errorMessage();
        return false;
    }

    // Puts the reason into the table's damage message and returns false, so a caller can return
    // its result directly.
    const auto damaged = [&](const QString &why) {
        *error = QStringLiteral("the table \"%1\" is damaged: %2.").arg(table.name, why);
        return false;
    };
    // Filled by mdb_crack_row for each row; field.start values are offsets into page.
    std::vector<MdbField> fields(static_cast<size_t>(ncols));
    std::vector<bool> isNull(static_cast<size_t>(ncols));
    std::vector<QByteArray> texts(static_cast<size_t>(ncols)); // alive until the row is written
    // The buffer mdbtools reads the current page into; every value below is decoded from it.
    const unsigned char *page = mdb->pg_buf;
    QString why;
    qint64 rows = 0;
    mdb_rewind_table(def);
    while (mdb_fetch_row(def)) {
        // Counted before decoding, so a table that yields more rows than declared stops at the
        // first extra row.
        if (++rows > table.headerRows)
            return damaged(QStringLiteral("it holds more rows than its definition counts (%1)").arg(table.headerRows));
        // The row just fetched is still on the current page: take its
        // fields with their Null flags (a bound text cannot tell Null from "").
        int start = 0;
        size_t size = 0;
        // cur_row has already moved past the fetched row, so that row is cur_row − 1; a cur_row of
        // 0 means no row was fetched.
        if (def->cur_row == 0 || mdb_find_row(mdb, int(def->cur_row - 1), &start, &size) != 0)
            return damaged(QStringLiteral("row %1 cannot be found").arg(rows));
        // The flag bits are stripped from the offset; 0x8123 becomes 0x0123.
        start &= kOffsetMask;
        // Reset for each row. A column that mdb_crack_row does not report stays not-Null.
        std::fill(isNull.begin(), isNull.end(), false);
        if (!fits(start, qint64(size)) || mdb_crack_row(def, start, size, fields.data()) < 0)
            return damaged(QStringLiteral("row %1 cannot be read").arg(rows));
        for (int f = 0; f < ncols; ++f) {
            const MdbField &field = fields[size_t(f)];
            // colnum indexes columns, so a value out of range means the cracked row cannot be
            // used.
            if (field.colnum < 0 || field.colnum >= ncols)
                return damaged(QStringLiteral("row %1 cannot be read").arg(rows));
            const MdbColumn *col = columns[size_t(field.colnum)];
            // Placeholders are numbered from 1.
            const int param = field.colnum + 1;
            isNull[size_t(field.colnum)] = field.is_null != 0;
            QByteArray &text = texts[size_t(field.colnum)];
            bool bound = true;
            // Yes/no lives in the Null bitmap: a set bit is Yes.
            if (col->col_type == MDB_BOOL) {
                // A clear Null bit is bound as 0 (No) and a set bit as -1 (Yes).
                bound = st.bindInt64(param, field.is_null ? 0 : -1);
            } else if (field.is_null) {
                bound = st.bindNull(param);
            } else {
                const int need = fixedSize(col->col_type);
                // A fixed-size kind needs at least its size in bytes and must fit in the page. A
                // variable-size kind must have its whole stored size inside the page.
                if ((need > 0 && field.siz < need) || !fits(field.start, need > 0 ? need : field.siz))
                    return damaged(QStringLiteral("row %1 has a value outside its page").arg(rows));
                const unsigned char *p = page + field.start;
                switch (col->col_type) {
                case MDB_BYTE: bound = st.bindInt64(param, p[0]); break;
                case MDB_INT: bound = st.bindInt64(param, qFromLittleEndian<qint16>(p)); break;
                case MDB_LONGINT:
                case MDB_COMPLEX: bound = st.bindInt64(param, qFromLittleEndian<qint32>(p)); break;
                case MDB_MONEY:
                    text = JetValues::currencyText(p);
                    bound = st.bindText(param, text);
                    break;
                case MDB_FLOAT:
                    bound = st.bindDouble(
                        param, JetValues::singleAsDouble(std::bit_cast<float>(qFromLittleEndian<quint32>(p))));
                    break;
                case MDB_DOUBLE:
                    bound = st.bindDouble(param, std::bit_cast<double>(qFromLittleEndian<quint64>(p)));
                    break;
                case MDB_DATETIME:
                    // Non-finite days, and dates outside the years 0100 to 9999, become NULL
                    // rather than damage.
                    if (auto t = JetValues::dateTimeText(std::bit_cast<double>(qFromLittleEndian<quint64>(p)))) {
                        text = *t;
                        bound = st.bindText(param, text);
                    } else {
                        bound = st.bindNull(param);
                    }
                    break;
                case MDB_NUMERIC:
                    // A scale outside 0 to 28 counts as damage, unlike an out-of-range date.
                    if (auto t = JetValues::decimalText(p, col->col_scale)) {
                        text = *t;
                        bound = st.bindText(param, text);
                    } else {
                        return damaged(QStringLiteral("row %1 has a decimal of unknown scale").arg(rows));
                    }
                    break;
                case MDB_REPID: {
                    // Reads the 16 bytes at field.start. The returned string is copied into text
                    // and then freed with g_free.
                    char *uuid = mdb_uuid_to_string(page, field.start);
                    text = QByteArray(uuid);
                    g_free(uuid);
                    bound = st.bindText(param, text);
                    break;
                }
                case MDB_TEXT:
                    toUtf8(p, field.siz, &text);
                    bound = st.bindText(param, text);
                    break;
                case MDB_MEMO:
                    // Memo bytes are gathered in longValue first, then converted to UTF-8 into
                    // text.
                    if (!readLongValue(p, field.siz, &longValue, &why))
                        return damaged(QStringLiteral("row %1: %2").arg(rows).arg(why));
                    toUtf8(reinterpret_cast<const unsigned char *>(longValue.constData()), int(longValue.size()),
                           &text);
                    bound = st.bindText(param, text);
                    break;
                case MDB_OLE:
                    // OLE bytes go straight into text as a BLOB, with no conversion.
                    if (!readLongValue(p, field.siz, &text, &why))
                        return damaged(QStringLiteral("row %1: %2").arg(rows).arg(why));
                    bound = st.bindBlob(param, text);
                    break;
                default:
                    // Kinds the switch does not name are copied as their stored bytes.
                    text = QByteArray(reinterpret_cast<const char *>(p), field.siz);
                    bound = st.bindBlob(param, text);
                    break;
                }
            }
            if (!bound) {
                *error = st.errorMessage();
                return false;
            }
        }
        // Access stores no row without its key: such a row was read from a
        // page it could not make sense of (its fields all Null).
        for (const int k : key)
            if (isNull[size_t(k)])
                return damaged(
                    QStringLiteral("row %1 has no value in its key column \"%2\"")
                        .arg(rows)
                        .arg(QString::fromUtf8(columns[size_t(k)]->name,
                                               qstrnlen(columns[size_t(k)]->name, sizeof columns[size_t(k)]->name))));
        if (!st.exec()) {
            *error = QStringLiteral("the table \"%1\" cannot be copied: %2").arg(table.name, st.errorMessage());
            return false;
        }
        // Readies the statement to run again for the next row.
        st.reset();
        ++rowsDone;
        // Reports once every 64 rows: rowsDone & 63 is 0 at 64, 128 and so on.
        if (progress && (rowsDone & 63) == 0)
            progress(rowsDone);
    }
    // Fewer rows than declared is also damage; more rows were already caught inside the loop.
    if (rows != table.headerRows)
        return damaged(
            QStringLiteral("its definition counts %1 rows, but %2 could be read").arg(table.headerRows).arg(rows));
    // A final report, so a count that is not a multiple of 64 is still seen.
    if (progress)
        progress(rowsDone);
    return true;
}
