/*
 * Paints the lines of an item view as text with a tab stop. The style draws everything except the
 * text, and the delegate then draws the text itself with the configured tab distance. Each line
 * has the same fixed height.
 */
#include "finder/ListTabDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

ListTabDelegate::ListTabDelegate(bool firstFieldOnly, QObject *parent)
    : QStyledItemDelegate(parent), m_firstFieldOnly(firstFieldOnly)
{
}

// For example, if the 36 digits and capitals measure 252 px, the average is 7 px, and 8 tab
// characters give a stop at 56 px, rounded to whole pixels.
qreal ListTabDelegate::tabStopFor(const QFont &font, int tabChars)
{
    const QFontMetricsF fm(font);
    const qreal average = fm.horizontalAdvance(QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 36.0;
    return qRound(tabChars * average);
}

QString ListTabDelegate::shownText(const QString &line) const
{
    if (!m_firstFieldOnly)
        return line;
    // Without a tab the whole line shows.
    const qsizetype tab = line.indexOf(u'\t');
    return tab < 0 ? line : line.left(tab);
}

void ListTabDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = shownText(opt.text);
    // The style draws the background, selection and focus with no text, so the text can be drawn
    // below with tab stops.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // Inset 2 px from the left edge of the style's text area; the clip keeps long lines inside it.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, 0, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(textRect);
    QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
    to.setWrapMode(QTextOption::NoWrap);
    // With no tab stop set, the text option's default tab distance applies.
    if (m_tabStop > 0)
        to.setTabStopDistance(m_tabStop);
    painter->drawText(QRectF(textRect), text, to);
    painter->restore();
}

QSize ListTabDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every line has the same height, so views can lay out any number of
    // lines at once.
    const QFontMetrics fm(option.font);
    // When the view gives no width yet, 100 px is used; the height is one font line plus 4 px.
    return QSize(option.rect.width() > 0 ? option.rect.width() : 100, fm.height() + 4);
}
