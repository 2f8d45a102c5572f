/*
 * Draws wizard list lines as tab-separated columns, and provides a list model that gives each row
 * a mark and a screen-reader text. shownColumns splits a line into columns. columnStarts places
 * the columns of one line, and alignedColumnStarts places them the same way on every line.
 * fitToWidth then squeezes them into the row. paint and sizeHint both get their column starts from
 * startsFor, which caches the list-wide starts for one font and stop until setLines resets the
 * cache. The model's marks reach the delegate through AccessibleDescriptionRole, and a marked row
 * is drawn muted.
 */
#include "wizard/PartWizViewListDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

PartWizViewListDelegate::PartWizViewListDelegate(QObject *parent) : TabStopDelegate(parent)
{}

QStringList PartWizViewListDelegate::shownColumns(const QString &line, bool hideLastColumn)
{
    QStringList columns = line.split(QLatin1Char('\t'));
    // The size check keeps the only column of a line that has no tab, even when the last column is
    // hidden.
    if (hideLastColumn && columns.size() > 1)
        columns.removeLast();
    return columns;
}

QList<int> PartWizViewListDelegate::columnStarts(const QStringList &columns, const QFont &font, int tabStop)
{
    const QFontMetrics fm(font);
    QList<int> starts;
    starts.reserve(columns.size());
    int x = 0;
    for (qsizetype k = 0; k < columns.size(); ++k) {
        // Each later column starts at the next multiple of the stop past the text end: with a stop
        // of 40, an end at 35 gives 40 and an end at 40 gives 80.
        if (k > 0) {
            // Without a usable stop a tab is as wide as a blank.
            x = tabStop > 0 ? (x / tabStop + 1) * tabStop : x + fm.horizontalAdvance(QLatin1Char(' '));
        }
        starts.append(x);
        x += fm.horizontalAdvance(columns.at(k));
    }
    return starts;
}

QList<int> PartWizViewListDelegate::alignedColumnStarts(const QStringList &lines, bool hideLastColumn,
                                                        const QFont &font, int tabStop)
{
    const QFontMetrics fm(font);
    QList<QStringList> split;
    qsizetype count = 0;
    for (const QString &line : lines) {
        split.append(shownColumns(line, hideLastColumn));
        // count is the most columns any line has; a line with fewer columns adds nothing to the
        // starts beyond its own.
        count = std::max(count, split.last().size());
    }
    // The first column starts at 0 on every line, so an empty list of lines still yields one
    // start.
    QList<int> starts{0};
    for (qsizetype k = 1; k < count; ++k) {
        int start = 0;
        for (const QStringList &columns : std::as_const(split)) {
            if (columns.size() <= k)
                continue;
            // Every line measures its previous column from the shared start, and the widest end
            // over all lines wins, so column k clears every line's column k-1.
            const int end = starts.at(k - 1) + fm.horizontalAdvance(columns.at(k - 1));
            const int next = tabStop > 0 ? (end / tabStop + 1) * tabStop : end + fm.horizontalAdvance(QLatin1Char(' '));
            start = std::max(start, next);
        }
        starts.append(start);
    }
    return starts;
}

PartWizViewListDelegate::Fitted
PartWizViewListDelegate::fitToWidth(const QStringList &columns, const QList<int> &starts, const QFont &font, int width)
{
    Fitted fitted{starts, columns};
    // With fewer than two columns, or too few starts, there is nothing to shorten, and the input
    // comes back unchanged.
    if (columns.size() < 2 || starts.size() < columns.size())
        return fitted;
    const QFontMetrics fm(font);
    const qsizetype last = columns.size() - 1;
    const int lastWidth = fm.horizontalAdvance(columns.at(last));
    if (starts.at(last) + lastWidth <= width)
        return fitted;
    // Example: with a width of 300 and a last column 60 wide that starts at 320, it moves to 240;
    // with a blank 4 wide, room is 236, and a column starting at 200 keeps 36 pixels before its
    // ellipsis.
    const int lastStart = std::max(0, width - lastWidth);
    fitted.starts[last] = lastStart;
    // The columns before it end a blank's width short of it.
    const int room = lastStart - fm.horizontalAdvance(QLatin1Char(' '));
    for (qsizetype k = 0; k < last; ++k) {
        const int available = std::max(0, room - fitted.starts.at(k));
        // A column that starts beyond room is pulled back to room, so it never begins past the
        // point where the last column's gap starts.
        fitted.starts[k] = std::min(fitted.starts.at(k), std::max(0, room));
        fitted.texts[k] = fm.elidedText(columns.at(k), Qt::ElideRight, available);
    }
    return fitted;
}

void PartWizViewListDelegate::setLines(const QStringList &lines)
{
    m_lines = lines;
    // -1 matches no stop startsFor compares against, so the next call rebuilds the aligned starts.
    m_alignedStop = -1;
}

QList<int> PartWizViewListDelegate::startsFor(const QStringList &columns, const QFont &font) const
{
    const int stop = tabStopPixels(font, m_tabChars);
    // Without list lines, each line is laid out on its own.
    if (m_lines.isEmpty())
        return columnStarts(columns, font, stop);
    if (m_alignedStop != stop || m_alignedFont != font) {
        m_aligned = alignedColumnStarts(m_lines, m_hideLastColumn, font, stop);
        m_alignedFont = font;
        m_alignedStop = stop;
    }
    // The cached starts cover the widest line; mid trims them to this line's column count.
    return m_aligned.mid(0, columns.size());
}

void PartWizViewListModel::setMarks(const QStringList &marks)
{
    // Equal marks emit nothing, which spares a repaint.
    if (m_marks == marks)
        return;
    m_marks = marks;
    // Only the two roles that read the marks are reported as changed.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::AccessibleDescriptionRole, Qt::ToolTipRole});
}

QVariant PartWizViewListModel::data(const QModelIndex &index, int role) const
{
    // A screen reader says the entry's text and price, not the SWRec the
    // line carries out of view.
    if (role == Qt::AccessibleTextRole && index.isValid()) {
        QStringList said;
        // Passing true drops the hidden last column, and blank columns are skipped, so
        // "Bolt\t\t12.50\tX" is read as "Bolt, 12.50".
        for (const QString &column :
             PartWizViewListDelegate::shownColumns(QStringListModel::data(index, Qt::DisplayRole).toString(), true))
            if (!column.trimmed().isEmpty())
                said.append(column.trimmed());
        return said.join(QStringLiteral(", "));
    }
    if ((role == Qt::AccessibleDescriptionRole || role == Qt::ToolTipRole) && index.isValid()) {
        // value() gives an empty string for a row past the end of the marks, so that row has no
        // description.
        const QString mark = m_marks.value(index.row());
        return mark.isEmpty() ? QVariant() : QVariant(mark);
    }
    return QStringListModel::data(index, role);
}

QString PartWizViewListDelegate::markSign()
{
    return QStringLiteral("\u2298 ");
}

void PartWizViewListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QString line = opt.text;
    // Background, selection and focus as the style draws them; the text is ours.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QStringList columns = shownColumns(line, m_hideLastColumn);
    // A marked entry: its sign before the text, the text muted.
    const bool marked = !index.data(Qt::AccessibleDescriptionRole).toString().isEmpty();
    // The sign becomes part of the first column before the starts are taken, so a per-line layout
    // moves the later columns right by its width.
    if (marked && !columns.isEmpty())
        columns.first().prepend(markSign());
    QList<int> starts = startsFor(columns, opt.font);
    if (m_fitWidth) {
        Fitted fitted = fitToWidth(columns, starts, opt.font, textRect.width());
        columns = std::move(fitted.texts);
        starts = std::move(fitted.starts);
    }
    // A disabled view wins; otherwise the group follows whether the window is active.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setFont(opt.font);
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText
                                             : marked ? QPalette::PlaceholderText
                                                      : QPalette::Text));
    // Clipping cuts off any text that runs past the item's text area.
    painter->setClipRect(textRect);
    for (qsizetype k = 0; k < columns.size(); ++k) {
        // Each column is drawn from its own start; a start at or past the right edge leaves no
        // width, and that column is skipped.
        const QRect r = textRect.adjusted(starts.at(k), 0, 0, 0);
        if (r.width() > 0)
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, columns.at(k));
    }
    painter->restore();
}

QSize PartWizViewListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStringList columns = shownColumns(opt.text, m_hideLastColumn);
    // Measure one plain column for the height and margins, then widen to the
    // end of the last column so that a long line can be scrolled to.
    opt.text = columns.value(0);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
    const QFontMetrics fm(opt.font);
    const QList<int> starts = startsFor(columns, opt.font);
    // textEnd is the right edge of the last shown column, measured from the start of the text.
    const int textEnd = starts.isEmpty() ? 0 : starts.last() + fm.horizontalAdvance(columns.last());
    // A list that fits its lines to its width never needs to scroll sideways.
    if (!m_fitWidth)
        size.setWidth(size.width() - fm.horizontalAdvance(columns.value(0)) + textEnd);
    // A little air between the lines.
    size.setHeight(size.height() + 4);
    return size;
}
