/*
 * Keeps a list box's lines in one of two forms: its own QStringList, or, with m_selection set, row
 * numbers into a shared PartLines. Every setter switches form inside a single reset or insert, and
 * count, line and lines read whichever form is current.
 */
#include "window/ListBoxModel.h"

ListBoxModel::ListBoxModel(QObject *parent) : QAbstractListModel(parent)
{}

int ListBoxModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so any valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant ListBoxModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole) || !index.isValid())
        return QVariant();
    const QString shown = m_display ? m_display(line(index.row())) : line(index.row());
    if (role == Qt::AccessibleTextRole && m_accessible)
        return m_accessible(shown);
    return shown;
}

void ListBoxModel::clear()
{
    // A list that is already empty and in its own-lines form is not reset again.
    if (count() == 0 && !m_selection)
        return;
    beginResetModel();
    m_lines.clear();
    m_source.reset();
    m_rows.clear();
    m_selection = false;
    endResetModel();
}

void ListBoxModel::setLines(QStringList lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    m_source.reset();
    m_rows.clear();
    m_selection = false;
    endResetModel();
}

void ListBoxModel::setRows(SharedLines source, std::vector<int> rows)
{
    beginResetModel();
    m_lines.clear();
    // A null source becomes an empty set, so line never dereferences null; every row then reads as
    // empty.
    m_source = source ? std::move(source) : std::make_shared<const PartLines>();
    m_rows = std::move(rows);
    m_selection = true;
    endResetModel();
}

void ListBoxModel::addLine(const QString &line)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    // Adding to a selection first copies its shown lines into the list's own lines, then leaves
    // selection form.
    m_lines = lines();
    m_lines.append(line);
    m_source.reset();
    m_rows.clear();
    m_selection = false;
    endInsertRows();
}

int ListBoxModel::count() const
{
    return m_selection ? static_cast<int>(m_rows.size()) : static_cast<int>(m_lines.size());
}

QString ListBoxModel::line(int row) const
{
    if (row < 0 || row >= count())
        return QString();
    if (!m_selection)
        return m_lines.at(row);
    const int r = m_rows[static_cast<size_t>(row)];
    // A row number outside the source gives an empty line.
    return r >= 0 && r < m_source->size() ? m_source->at(r) : QString();
}

QStringList ListBoxModel::lines() const
{
    if (!m_selection)
        return m_lines;
    QStringList out;
    out.reserve(count());
    for (int r = 0; r < count(); ++r)
        out.append(line(r));
    return out;
}
