#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One part of a quote: a result that the output pane received (a wizard
// result or a simple part's price text), or text that the user typed or
// changed in the pane, kept where it stands.
struct QuoteBlock
{
    enum Kind { Result, Typed };
    Kind kind = Typed;
    QStringList lines;
    // The result's full order code (its "Part Number:" line); empty when the
    // result names none.
    QString orderCode;

    // Whether a line of a result states a price.
    static bool isPriceLine(const QString &line);

    bool operator==(const QuoteBlock &o) const = default;
};

class QuoteContent
{
public:
    // The output pane's text in blocks: each added result that still stands
    // unchanged in the pane (found in order) is a result block; everything
    // between them is the user's own text. Text that is only blanks and
    // line breaks is left out.
    static QList<QuoteBlock> split(const QString &pane, const QStringList &addedResults);

    // The pane's lines as they show, for a quote in plain text.
    static QStringList lines(const QString &text);
};
