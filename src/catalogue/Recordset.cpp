#include "catalogue/Recordset.h"

namespace {
const Value kNull;
}

Recordset::Recordset(QStringList columns, std::vector<std::vector<Value>> rows)
    : Recordset(std::move(columns), std::make_shared<const Rows>(std::move(rows)))
{
}

Recordset::Recordset(QStringList columns, std::shared_ptr<const Rows> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)), m_open(true)
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns.at(i).toCaseFolded();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

void Recordset::close()
{
    *this = Recordset();
}

void Recordset::setPosition(int pos)
{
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
    QString key = name;
    // Columns may be named with their table ("pe.SWRec") or in brackets.
    if (key.startsWith(u'[') && key.endsWith(u']'))
        key = key.mid(1, key.size() - 2);
    return m_index.value(key.toCaseFolded(), -1);
}

const Value &Recordset::field(int column) const
{
    if (m_pos < 0 || m_pos >= recordCount() || column < 0 || column >= m_columns.size())
        return kNull;
    const auto &row = (*m_rows)[static_cast<size_t>(m_pos)];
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
    if (!m_swRecIndex) {
        m_swRecIndex = std::make_shared<QHash<int32_t, int>>();
        m_swRecIndex->reserve(recordCount());
        for (int i = recordCount() - 1; i >= 0; --i) {
            const Value &v = (*m_rows)[static_cast<size_t>(i)][static_cast<size_t>(col)];
            if (!v.isNull())
                m_swRecIndex->insert(static_cast<int32_t>(v.toInt32()), i);
        }
    }
    const auto it = m_swRecIndex->constFind(swRec);
    if (it == m_swRecIndex->constEnd())
        return false;
    m_pos = it.value();
    return true;
}

bool FindSWRec(Recordset &rs, int32_t swRec)
{
    return rs.findSWRec(swRec);
}
