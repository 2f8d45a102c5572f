#pragma once

#include "search/PartLines.h"

#include <QAbstractListModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The lines of one list box. A list is always refilled in one go (one model
// reset), never line by line, so that views over large lists stay instant.
// The lines may be a selection of rows of a shared, larger set of lines (the
// text search shows such a selection of all searchable parts).
class ListBoxModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using SharedLines = std::shared_ptr<const PartLines>;

    explicit ListBoxModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void clear();
    void setLines(QStringList lines);
    // Shows the given rows of source, in the order given.
    void setRows(SharedLines source, std::vector<int> rows);
    // Adds one line at the end (for short lists that grow one entry at a time).
    void addLine(const QString &line);

    // How a line shows (and its tool tip); the line itself stays as it is
    // for the window's logic. None: the line as it stands.
    void setDisplay(std::function<QString(const QString &line)> display) { m_display = std::move(display); }
    // What a screen reader announces for a line (Qt::AccessibleTextRole):
    // what the line shows, without the keys that it carries out of view.
    // None: as it shows.
    void setAccessibleText(std::function<QString(const QString &line)> text) { m_accessible = std::move(text); }

    // The larger set of lines that a selection shows rows of; none for a
    // list of its own lines.
    const SharedLines &sourceLines() const { return m_source; }

    int count() const;
    // The line at row; empty when there is none.
    QString line(int row) const;
    QStringList lines() const;

private:
    QStringList m_lines; // the list's own lines
    SharedLines m_source;
    std::vector<int> m_rows;
    bool m_selection = false; // m_rows selects from m_source
    std::function<QString(const QString &)> m_display;
    std::function<QString(const QString &)> m_accessible;
};
