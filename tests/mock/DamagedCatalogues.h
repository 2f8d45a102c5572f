#pragma once

// Damaged copies of a catalogue file, made the way real damage looks: pages
// overwritten, an index page that no longer agrees with its table. Each
// counts a change in the file's header, as a writer would, so that an open
// connection drops what it has cached.
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <sqlite3.h>

namespace DamagedCatalogues {

inline int pageSizeOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray h = f.read(18);
    const int size = (uchar(h.at(16)) << 8) | uchar(h.at(17));
    return size == 1 ? 65536 : size;
}

// Zeroes one page (numbered from 0) of a file.
inline bool zeroPage(const QString &path, int page)
{
    const int size = pageSizeOf(path);
    QFile f(path);
    if (size <= 0 || !f.open(QIODevice::ReadWrite))
        return false;
    QByteArray header = f.read(100);
    header[27] = char(header.at(27) + 1);
    f.seek(0);
    f.write(header);
    f.seek(qint64(size) * page);
    return f.write(QByteArray(size, '\0')) == size;
}

// Zeroes every page but the first (the schema stays readable).
inline bool zeroAllButFirstPage(const QString &path)
{
    const int size = pageSizeOf(path);
    if (size <= 0)
        return false;
    const qint64 pages = QFile(path).size() / size;
    for (int p = 1; p < pages; ++p)
        if (!zeroPage(path, p))
            return false;
    return true;
}

inline bool runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
                    && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// An index page as it was before its table changed: the table is changed by
// `change`, then the index's (single) page is written back as it stood. Every
// page stays well formed, so only a check of each row against the index
// finds the damage; a search through the index misses the changed row.
inline bool indexDisagreeing(const QString &path, const char *index, const char *change)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    int root = 0;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_bind_text(st, 1, index, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        root = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    const int size = pageSizeOf(path);
    if (root < 1 || size <= 0)
        return false;
    QByteArray page;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(qint64(size) * (root - 1)))
            return false;
        page = f.read(size);
    }
    if (page.size() != size || !runSql(path, change))
        return false;
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.seek(qint64(size) * (root - 1)) && f.write(page) == size;
}

} // namespace DamagedCatalogues
