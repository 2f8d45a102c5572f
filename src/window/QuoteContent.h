#pragma once

#include "common/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One part of a quote: a result that the output pane received (a wizard
// result or a simple part's price text, with the "Item: ..." line that its
// run wrote first), or text that the user typed or changed in the pane,
// kept where it stands.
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
    // The amount as the result's last price line writes it ("$466.00");
    // empty when the result states none.
    QString priceText() const;

    bool operator==(const QuoteBlock &o) const = default;
};

// The sum of the results' prices, written as the prices are.
struct QuoteTotal
{
    Currency amount;
    QString text;    // "$504.00"
    int results = 0; // how many results it adds up
};

class QuoteContent
{
public:
    // The output pane's text in blocks: each added result that still stands
    // unchanged in the pane (found in order) is a result block; everything
    // between them is the user's own text. Text that is only blanks and
    // line breaks is left out. A run of the wizard writes its "Item: ..."
    // line first and its result after it: the two make one block. The
    // "Item: ..." line of a run that was cancelled (no result of that part
    // follows it) is left out.
    static QList<QuoteBlock> split(const QString &pane, const QStringList &addedResults);

    // The pane's lines as they show, for a quote in plain text.
    static QStringList lines(const QString &text);

    // Whether a text is the line a run writes before its result
    // ("Item: QTX-100 is a Premier"); the part number in it, else empty.
    static QString itemLinePart(const QString &text);

    // The total of the results' prices: there when there is a result and
    // every result states a price in the same currency (the same symbol and
    // form around the number); written in the form of the first price.
    static std::optional<QuoteTotal> total(const QList<QuoteBlock> &blocks);

    // An amount as a price text writes it ("$1,234.50", "1.234,50 €",
    // "-$5.00"); nullopt when the text is no amount.
    static std::optional<Currency> amountOf(const QString &priceText);
};
