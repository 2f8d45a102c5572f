/*
 * Rows sit behind a shared, read-only pointer, and column names, answered lookups and the SWRec
 * index sit in a shared Columns block. Cursors made by sharing() therefore reuse one another's
 * lookups and index without copying rows. The cursor runs from -1 (BOF) to recordCount() (EOF),
 * and field() answers with one static Null anywhere outside a real row and column.
 */
#include "catalogue/Recordset.h"

namespace {
// Returned by reference wherever there is no field, so a caller's reference stays valid after the
// call.
const Value kNull;
}

Recordset::Recordset(QStringList columns, std::vector<std::vector<Value>> rows)
    : Recordset(std::move(columns), std::make_shared<const Rows>(std::move(rows)))
{}

Recordset::Recordset(QStringList columns, std::shared_ptr<const Rows> rows)
    : m_columns(std::make_shared<Columns>(Columns{std::move(columns), {}, {}})), m_rows(std::move(rows)), m_open(true)
{}

// Only the pointers are copied; m_pos keeps its default of 0, the first row.
Recordset Recordset::sharing(const Recordset &other)
{
    Recordset rs;
    rs.m_columns = other.m_columns;
    rs.m_rows = other.m_rows;
    rs.m_open = other.m_open;
    return rs;
}

// Drops this cursor's hold on the shared rows and columns and leaves it closed with no rows.
void Recordset::close()
{
    *this = Recordset();
}

void Recordset::setPosition(int pos)
{
    // Clamped to [-1, recordCount()]: with 3 rows, 7 becomes 3 (EOF) and -5 becomes -1 (BOF).
    m_pos = std::max(-1, std::min(pos, recordCount()));
}

void Recordset::moveNext()
{
    if (m_pos < recordCount())
        ++m_pos;
}

void Recordset::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

int Recordset::columnIndex(const QString &name) const
{
    // Misses are stored too, as -1. "[Item]" and "Item" are cached as separate keys.
    if (const auto it = m_columns->asked.constFind(name); it != m_columns->asked.constEnd())
        return it.value();
    const int index = lookUpColumn(name);
    m_columns->asked.insert(name, index);
    return index;
}

int Recordset::lookUpColumn(const QString &name) const
{
    QStringView key(name);
    // Brackets are stripped only when both are present, so "[Item]" finds the column "Item".
    if (key.startsWith(u'[') && key.endsWith(u']'))
        key = key.mid(1, key.size() - 2);
    // A handful of columns: comparing in place beats building any index.
    const QStringList &names = m_columns->names;
    // When names differ in letter case alone, the first one wins.
    for (int i = 0; i < names.size(); ++i)
        if (QStringView(names.at(i)).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Value &Recordset::field(int column) const
{
    if (m_pos < 0 || m_pos >= recordCount() || column < 0 || column >= m_columns->names.size())
        return kNull;
    const auto &row = (*m_rows)[static_cast<size_t>(m_pos)];
    // A row shorter than the column list gives Null for the missing columns.
    return static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : kNull;
}

const Value &Recordset::field(const QString &name) const
{
    return field(columnIndex(name));
}

bool Recordset::findSWRec(int32_t swRec)
{
    const int col = columnIndex(QStringLiteral("SWRec"));
    if (col < 0)
        return false;
    auto &index = m_columns->swRecIndex;
    if (!index) {
        index = std::make_unique<QHash<int32_t, int>>();
        index->reserve(recordCount());
        // Built once per shared Columns block, walking from the last row up. If rows 5 and 2 both
        // hold SWRec 7, row 5 is inserted first and row 2 then replaces it, so 7 maps to 2, the
        // first row.
        for (int i = recordCount() - 1; i >= 0; --i) {
            const Value &v = (*m_rows)[static_cast<size_t>(i)][static_cast<size_t>(col)];
            if (!v.isNull())
                index->insert(static_cast<int32_t>(v.toInt32()), i);
        }
    }
    const auto it = index->constFind(swRec);
    if (it == index->constEnd())
        return false;
    // Set only on a hit; on a miss the cursor stays where it was.
    m_pos = it.value();
    return true;
}

bool FindSWRec(Recordset &rs, int32_t swRec)
{
    return rs.findSWRec(swRec);
}
