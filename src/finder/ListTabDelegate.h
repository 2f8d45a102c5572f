#pragma once

#include <QStyledItemDelegate>

// Draws a list line the way a list box with one tab stop shows it: the text
// after each tab starts at the next multiple of the tab stop. With
// firstFieldOnly, only the text before the first tab shows (the key after it
// stays out of view).
class ListTabDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ListTabDelegate(bool firstFieldOnly, QObject *parent = nullptr);

    void setTabStop(qreal pixels) { m_tabStop = pixels; }
    qreal tabStop() const { return m_tabStop; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The text of a line as shown.
    QString shownText(const QString &line) const;

    // The tab stop of a list in pixels: tabChars average characters of its
    // font (the width of the digits and capital letters, divided by 36).
    static qreal tabStopFor(const QFont &font, int tabChars);

private:
    bool m_firstFieldOnly;
    qreal m_tabStop = 0;
};
