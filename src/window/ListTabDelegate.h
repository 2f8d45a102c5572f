#pragma once

#include "dialogs/TabStopDelegate.h"

class QAbstractItemModel;

// Draws a list line the way a list box with one tab stop shows it: the text
// after each tab starts at the next multiple of the tab stop. With
// firstFieldOnly, only the text before the first tab shows (the key after it
// stays out of view).
//
// Part lines (part number, description, product type) show in three columns
// once the part number column is set: part numbers in a column as wide as
// the widest of the list, descriptions after it, the product type at the
// right edge. A description too long for its column is cut with an ellipsis;
// the line's tool tip holds it whole, and a wider window shows more of it.
class ListTabDelegate : public TabStopDelegate
{
    Q_OBJECT
public:
    explicit ListTabDelegate(bool firstFieldOnly, QObject *parent = nullptr);

    void setTabStop(qreal pixels) { m_tabStop = pixels; }
    qreal tabStop() const { return m_tabStop; }

    // The part number column's width in pixels (0: tab stops only).
    void setItemColumn(qreal pixels) { m_itemColumn = pixels; }
    qreal itemColumn() const { return m_itemColumn; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The text of a line as shown.
    QString shownText(const QString &line) const;
    // A line's whole text for reading: its shown fields without their padding,
    // a few blanks apart.
    QString readableText(const QString &line) const;
    // Where each column of a part line starts and ends within a line of the
    // given width: part number, description, product type.
    struct Columns
    {
        qreal item = 0, description = 0, descriptionEnd = 0, type = 0;
    };
    Columns columns(const QFont &font, qreal width) const;

    // The part number column that fits every part number of the lines, with
    // a gap before the description.
    static qreal itemColumnFor(const QFont &font, const QStringList &lines);

private:
    bool m_firstFieldOnly;
    qreal m_tabStop = 0;
    qreal m_itemColumn = 0;
};
