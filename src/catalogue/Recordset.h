#pragma once

#include "catalogue/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The rows of one query, held in memory, with a cursor that moves both ways.
// Before the first row is BOF, after the last is EOF; reading a field there
// gives Null.
class Recordset
{
public:
    Recordset() = default;
    using Rows = std::vector<std::vector<Value>>;
    Recordset(QStringList columns, std::vector<std::vector<Value>> rows);
    // Shares rows that another recordset (or a cache) holds; rows never change.
    Recordset(QStringList columns, std::shared_ptr<const Rows> rows);

    // A new cursor over the same rows (and column lookups), at the first row.
    static Recordset sharing(const Recordset &other);

    bool isOpen() const { return m_open; }
    void close();

    int recordCount() const { return static_cast<int>(m_rows->size()); }
    bool eof() const { return m_pos >= recordCount() || recordCount() == 0; }
    bool bof() const { return m_pos < 0 || recordCount() == 0; }
    int position() const { return m_pos; }
    void setPosition(int pos);

    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = recordCount() - 1; }
    void moveNext();
    void movePrevious();

    // Field of the current row by column or alias name, letters compared
    // without regard to case. Null when there is no current row or no such
    // column.
    const Value &field(const QString &name) const;
    const Value &field(int column) const;
    int columnIndex(const QString &name) const; // -1 when absent
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }
    const QStringList &columns() const { return m_columns->names; }

    // Positions on the first row whose SWRec column equals the number; false
    // (and the cursor unchanged) when none does.
    bool findSWRec(int32_t swRec);

    const Rows &rows() const { return *m_rows; }
    const std::shared_ptr<const Rows> &sharedRows() const { return m_rows; }

private:
    int lookUpColumn(const QString &name) const;
    // Column names with the lookups already answered; shared by every
    // recordset over the same result, since lookups by name are frequent.
    struct Columns
    {
        QStringList names;
        mutable QHash<QString, int> asked;
        mutable std::unique_ptr<QHash<int32_t, int>> swRecIndex; // SWRec -> first row
    };
    std::shared_ptr<Columns> m_columns = std::make_shared<Columns>();
    std::shared_ptr<const Rows> m_rows = std::make_shared<const Rows>();
    int m_pos = 0;
    bool m_open = false;
};

// Positions Rs on the row with that SWRec; true when a row matched.
bool FindSWRec(Recordset &rs, int32_t swRec);
