#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// Copies every user table of an Access (Jet 3, Jet 4 or ACE) file into a
// SQLite file with the catalogue's column conventions: text and memo as
// TEXT COLLATE NOCASE, whole numbers as INTEGER, money as the exact decimal
// text in a CURRENCY TEXT column, yes/no as -1/0 in a YESNO column, single
// and double as REAL, date/time as "YYYY-MM-DD HH:MM:SS" text, decimals as
// exact text, binary and OLE data as BLOB, Null as NULL. Table and column
// names keep their spelling.
//
// Values are taken from the row bytes and converted here, never through the
// Access library's text output, which follows the process locale.
class JetReader
{
public:
    struct Table
    {
        QString name;
        qint64 headerRows = 0; // the row count that the table's definition holds
    };
    // Rows copied so far, over all tables.
    using Progress = std::function<void(qint64 rowsDone)>;

    JetReader();
    ~JetReader();
    JetReader(const JetReader &) = delete;
    JetReader &operator=(const JetReader &) = delete;

    // Opens the file and reads its table definitions.
    bool open(const QString &path, QString *error);
    const QList<Table> &tables() const;

    // Writes the tables, then the catalogue's indexes, into a new SQLite
    // database at sqlitePath.
    bool copyTo(const QString &sqlitePath, const Progress &progress, QString *error);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
