#pragma once

#include <QStyledItemDelegate>

// The base of the program's list delegates: a list line is drawn the way a
// list box with one tab stop shows it, the text after a tab starting at the
// next multiple of the stop. The stop is measured one way for every list:
// tabChars average characters of the list's font, the average taken over
// the 36 digits and capital letters.
class TabStopDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The tab stop in pixels of tabChars average characters of the font.
    static qreal tabStopFor(const QFont &font, int tabChars);
};
