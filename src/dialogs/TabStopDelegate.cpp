/*
 * Measures the tab stop from the font's average advance over 36 characters, rounded to whole
 * pixels.
 */
#include "dialogs/TabStopDelegate.h"

#include <QFontMetricsF>

qreal TabStopDelegate::tabStopFor(const QFont &font, int tabChars)
{
    const QFontMetricsF fm(font);
    const qreal average = fm.horizontalAdvance(QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 36.0;
    return qRound(tabChars * average);
}
