/*
 * Paints list lines in one of two ways. Once a part number column width is set, a part line is
 * split at its tabs into part number, elided description and right-aligned type columns; otherwise
 * the whole line, or only its first field, is drawn with one tab stop. itemColumnFor measures a
 * list to choose that width, columns places the columns within a row, and readableText gives the
 * tool tip.
 */
#include "window/ListTabDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QTextOption>
#include <QToolTip>

namespace {

// Blanks between columns, in average characters.
constexpr qreal kGapChars = 1.5;

// Only trailing white space is dropped; leading blanks stay.
QString trimEnd(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n).toString();
}

} // namespace

ListTabDelegate::ListTabDelegate(bool firstFieldOnly, QObject *parent)
    : TabStopDelegate(parent), m_firstFieldOnly(firstFieldOnly)
{}

// Two passes: the first finds the longest part number in characters (the text before the first
// tab, or the whole line); the second measures in pixels only the lines at most one character
// shorter than that.
qreal ListTabDelegate::itemColumnFor(const QFont &font, const QStringList &lines)
{
    // The longest part numbers by characters are the widest; measure those
    // (a few hundred at most), not every line of a large list.
    qsizetype longest = 0;
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        longest = std::max(longest, tab < 0 ? line.size() : tab);
    }
    const QFontMetricsF fm(font);
    qreal widest = 0;
    int measured = 0;
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        const qsizetype n = tab < 0 ? line.size() : tab;
        // With a longest of 12 characters, lines of 11 or 12 are measured and shorter ones are
        // skipped.
        if (n + 1 < longest)
            continue;
        widest = std::max(widest, fm.horizontalAdvance(line.left(n)));
        // At most 400 lines are measured, which bounds the cost on a large list.
        if (++measured >= 400)
            break;
    }
    // The gap of kGapChars times tabStopFor(font, 1) is added and the sum rounded up. A list with
    // nothing to measure gives 0, which keeps tab-stop drawing.
    return widest > 0 ? std::ceil(widest + tabStopFor(font, 1) * kGapChars) : 0;
}

QString ListTabDelegate::shownText(const QString &line) const
{
    if (!m_firstFieldOnly)
        return line;
    const qsizetype tab = line.indexOf(u'\t');
    return tab < 0 ? line : line.left(tab);
}

QString ListTabDelegate::readableText(const QString &line) const
{
    // With firstFieldOnly the tip is the shown field alone; otherwise it is every non-empty field,
    // trimmed and joined by three blanks.
    if (m_firstFieldOnly)
        return trimEnd(shownText(line));
    QStringList fields;
    for (const QStringView f : QStringView(line).split(u'\t')) {
        const QString t = trimEnd(f).trimmed();
        if (!t.isEmpty())
            fields << t;
    }
    return fields.join(QStringLiteral("   "));
}

ListTabDelegate::Columns ListTabDelegate::columns(const QFont &font, qreal width) const
{
    Columns c;
    const QFontMetricsF fm(font);
    const qreal gap = tabStopFor(font, 1) * kGapChars;
    c.item = 0;
    c.description = m_itemColumn;
    // The type column starts two digits' width from the right edge, but never left of the
    // description column. descriptionEnd leaves a gap before it and never falls left of the
    // description's start. For a width of 500, a column of 120, 16 pixels for "00" and a gap of
    // 10, type starts at 484 and the description runs from 120 to 474.
    c.type = std::max(c.description, width - fm.horizontalAdvance(QStringLiteral("00")));
    c.descriptionEnd = std::max(c.description, c.type - gap);
    return c;
}

void ListTabDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The text is taken out before the style draws the background, selection and focus, so that
    // the style does not draw it a second time.
    const QString line = opt.text;
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // Two pixels of inset on each side; the clip keeps fields inside the text area.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(textRect);
    QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
    to.setWrapMode(QTextOption::NoWrap);
    // QStringList::value gives an empty string for a missing field, so a line with fewer than
    // three fields still paints.
    if (!m_firstFieldOnly && m_itemColumn > 0) {
        const QStringList f = line.split(u'\t');
        const Columns c = columns(opt.font, textRect.width());
        const QRectF r(textRect);
        const QFontMetricsF fm(opt.font);
        const auto cell = [&](qreal from, qreal to) { return QRectF(r.left() + from, r.top(), to - from, r.height()); };
        painter->drawText(cell(c.item, c.description), f.value(0), to);
        const qreal descWidth = c.descriptionEnd - c.description;
        // Only the description is elided; the part number and the type are clipped by the
        // rectangle.
        painter->drawText(cell(c.description, c.descriptionEnd),
                          fm.elidedText(trimEnd(f.value(1)), Qt::ElideRight, descWidth), to);
        QTextOption right(Qt::AlignRight | Qt::AlignVCenter);
        right.setWrapMode(QTextOption::NoWrap);
        painter->drawText(cell(c.type, r.width()), f.value(2).trimmed(), right);
    } else {
        if (m_tabStop > 0)
            to.setTabStopDistance(m_tabStop);
        painter->drawText(QRectF(textRect), shownText(line), to);
    }
    painter->restore();
}

QSize ListTabDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every line has the same height, so views can lay out any number of
    // lines at once.
    const QFontMetrics fm(option.font);
    // The width falls back to 100 while the option has none.
    return QSize(option.rect.width() > 0 ? option.rect.width() : 100, fm.height() + 4);
}

bool ListTabDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return TabStopDelegate::helpEvent(event, view, option, index);
    // The tip is built from DisplayRole, which the model may already have passed through its
    // display function; an empty text hides any tip that is showing.
    const QString text = readableText(index.data(Qt::DisplayRole).toString());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, view, view->visualRect(index));
    return true;
}
