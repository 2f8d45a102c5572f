#pragma once

#include "dialogs/TabStopDelegate.h"

#include <QStringListModel>

// The wizard's option list: its lines, and for each the mark of an option
// that a refusal rule would turn down (the accessible description and tool
// tip of the entry; empty for an entry without one).
class PartWizViewListModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    void setMarks(const QStringList &marks);
    const QStringList &marks() const { return m_marks; }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QStringList m_marks;
};

// Draws the tab-separated columns of a wizard list line at the list's tab
// stop (TabChars average characters, measured as every list measures it),
// the way a list box with one tab stop lines them up: each tab moves on to
// the next multiple of the stop. The wizard's option lists carry the SWRec of each entry
// after the last tab; that column can be kept out of view.
class PartWizViewListDelegate : public TabStopDelegate
{
    Q_OBJECT
public:
    explicit PartWizViewListDelegate(QObject *parent = nullptr);

    void setTabChars(int tabChars) { m_tabChars = tabChars; }
    int tabChars() const { return m_tabChars; }
    void setHideLastColumn(bool hide) { m_hideLastColumn = hide; }
    bool hidesLastColumn() const { return m_hideLastColumn; }
    // Keeps the last shown column (an option's price) within the list's
    // width: the text before it is shortened with an ellipsis instead of
    // running the price out of view.
    void setFitWidth(bool fit) { m_fitWidth = fit; }
    bool fitsWidth() const { return m_fitWidth; }

    // Where each shown column starts and how much of it is drawn, for a
    // line `width` pixels wide: the columns as they stand when they fit, or
    // with the last one moved in to end at the edge and the ones before it
    // shortened.
    struct Fitted
    {
        QList<int> starts;
        QStringList texts;
    };
    static Fitted fitToWidth(const QStringList &columns, const QList<int> &starts, const QFont &font, int width);

    // The tab stop in whole pixels for a font.
    static int tabStopPixels(const QFont &font, int tabChars) { return qRound(tabStopFor(font, tabChars)); }

    // The columns shown of one line: split at the tabs, without the part
    // after the last tab when hideLastColumn.
    static QStringList shownColumns(const QString &line, bool hideLastColumn);

    // The left edge of each shown column, in pixels from the start of the
    // text: a column starts at the first multiple of tabStop beyond the end
    // of the text before it.
    static QList<int> columnStarts(const QStringList &columns, const QFont &font, int tabStop);

    // The same for a whole list, so that a column starts at one stop on
    // every line: the first stop beyond the widest text before it (prices of
    // long and short entries line up in one column).
    static QList<int> alignedColumnStarts(const QStringList &lines, bool hideLastColumn, const QFont &font,
                                          int tabStop);

    // The lines of the list, so that their columns line up.
    void setLines(const QStringList &lines);

    // The sign before the text of an entry with a mark (its accessible
    // description), which is drawn in the muted colour.
    static QString markSign();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QList<int> startsFor(const QStringList &columns, const QFont &font) const;

    int m_tabChars = 0;
    QStringList m_lines;
    // Aligned column starts, kept for the font and stop they were made for.
    mutable QList<int> m_aligned;
    mutable QFont m_alignedFont;
    mutable int m_alignedStop = -1;
    bool m_hideLastColumn = false;
    bool m_fitWidth = false;
};
