#include "window/QuoteContent.h"

#include <QLocale>

namespace {

const QString kPartNumber = QStringLiteral("Part Number:");
const QString kPrice = QStringLiteral("Price:");
const QString kItem = QStringLiteral("Item:");

QuoteBlock typed(const QString &text)
{
    QuoteBlock b;
    b.kind = QuoteBlock::Typed;
    b.lines = QuoteContent::lines(text);
    return b;
}

QuoteBlock result(const QString &text)
{
    QuoteBlock b;
    b.kind = QuoteBlock::Result;
    b.lines = QuoteContent::lines(text);
    for (const QString &line : std::as_const(b.lines)) {
        const QString t = line.trimmed();
        if (t.startsWith(kPartNumber)) {
            b.orderCode = t.mid(kPartNumber.size()).trimmed();
            break;
        }
    }
    return b;
}

// The "Item: ..." line that a run writes before its result, alone in a
// result block; the part it names, else empty.
QString loneItemPart(const QuoteBlock &b)
{
    if (b.kind != QuoteBlock::Result || b.lines.size() != 1)
        return QString();
    return QuoteContent::itemLinePart(b.lines.first());
}

// A run's "Item: ..." line goes with the result right after it when that
// result is of the same part; one that no result of its part follows was
// written by a run that was cancelled, and is left out.
QList<QuoteBlock> joinItemLines(const QList<QuoteBlock> &blocks)
{
    QList<QuoteBlock> out;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const QString part = loneItemPart(blocks.at(i));
        if (part.isEmpty()) {
            out.append(blocks.at(i));
            continue;
        }
        if (i + 1 >= blocks.size())
            continue;
        const QuoteBlock &next = blocks.at(i + 1);
        if (next.kind != QuoteBlock::Result || !loneItemPart(next).isEmpty())
            continue;
        if (!next.orderCode.isEmpty() && !next.orderCode.startsWith(part, Qt::CaseInsensitive))
            continue;
        QuoteBlock joined = next;
        joined.lines.prepend(blocks.at(i).lines.first());
        out.append(joined);
        ++i;
    }
    return out;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSignMark(QChar c)
{
    return c == u'-' || c == QChar(0x2212) || c == u'(' || c == u')';
}

// How a price text writes its amount: what stands around the number, and
// the number's separators.
struct PriceForm
{
    QString prefix, suffix; // around the number, sign marks included
    QString whole;          // the whole units' digits
    QString decimals;       // the decimal digits
    QString group;          // empty when the number has none
    QChar point;            // null when the number has no decimals
    bool negative = false;
    // What names the currency: the text around the number without its sign
    // marks ("$#", "# €").
    QString currency;
};

std::optional<PriceForm> readPrice(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (isAsciiDigit(t.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return std::nullopt;
    const QString run = t.mid(first, last - first + 1);
    static const QString separators = QStringLiteral(".,' \u00a0\u202f\u2009");
    qsizetype lastMark = -1;
    for (qsizetype i = 0; i < run.size(); ++i) {
        if (isAsciiDigit(run.at(i)))
            continue;
        if (!separators.contains(run.at(i)))
            return std::nullopt;
        lastMark = i;
    }
    PriceForm f;
    QString whole = run;
    // A mark followed by three digits groups thousands; any other count
    // follows a decimal point.
    if (lastMark >= 0 && run.size() - lastMark - 1 != 3) {
        f.point = run.at(lastMark);
        f.decimals = run.mid(lastMark + 1);
        whole = run.left(lastMark);
    }
    if (f.decimals.size() > 4)
        return std::nullopt;
    for (const QChar c : std::as_const(whole)) {
        if (isAsciiDigit(c))
            f.whole.append(c);
        else if (f.group.isEmpty())
            f.group = c;
        else if (c != f.group.front())
            return std::nullopt;
    }
    if (f.whole.isEmpty() || (!f.group.isEmpty() && f.group.front() == f.point))
        return std::nullopt;
    f.prefix = t.left(first);
    f.suffix = t.mid(last + 1);
    QString around = f.prefix + u'#' + f.suffix;
    for (const QChar c : std::as_const(around))
        f.negative = f.negative || isSignMark(c);
    around.removeIf(isSignMark);
    f.currency = around.simplified();
    return f;
}

std::optional<Currency> amountOf(const PriceForm &f)
{
    return Currency::parseDecimal((f.negative ? QStringLiteral("-") : QString()) + f.whole + u'.'
                                  + (f.decimals.isEmpty() ? QStringLiteral("0") : f.decimals));
}

// An amount written as the form writes its number, with as many decimals as
// given (the amount has no more), its thousands parted by group.
QString writeLike(const PriceForm &f, Currency amount, int decimals, const QString &group)
{
    const int64_t units = amount.units();
    // (Within one unit of the smallest amount: no price comes near it.)
    const uint64_t magnitude = units < 0 ? uint64_t(0) - uint64_t(units) : uint64_t(units);
    const QString whole = QString::number(magnitude / uint64_t(Currency::Scale));
    QString number;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            number.append(group);
        number.append(whole.at(i));
    }
    if (decimals > 0) {
        const QString frac =
            QString::number(magnitude % uint64_t(Currency::Scale)).rightJustified(4, u'0').left(decimals);
        number += (f.point.isNull() ? QChar(u'.') : f.point) + frac;
    }
    QString prefix = f.prefix, suffix = f.suffix;
    if (!amount.isNegative() && f.negative) {
        prefix.removeIf(isSignMark);
        suffix.removeIf(isSignMark);
    } else if (amount.isNegative() && !f.negative) {
        prefix.prepend(u'-');
    }
    return prefix + number + suffix;
}

} // namespace

bool QuoteBlock::isPriceLine(const QString &line)
{
    return line.trimmed().startsWith(kPrice);
}

QString QuoteBlock::priceText() const
{
    if (kind != Result)
        return QString();
    for (auto l = lines.crbegin(); l != lines.crend(); ++l)
        if (isPriceLine(*l))
            return l->trimmed().mid(kPrice.size()).trimmed();
    return QString();
}

QString QuoteContent::itemLinePart(const QString &text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(kItem))
        return QString();
    const QString rest = t.mid(kItem.size()).trimmed();
    return rest.section(u' ', 0, 0);
}

QStringList QuoteContent::lines(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList l = t.split(QLatin1Char('\n'));
    while (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    while (!l.isEmpty() && l.first().trimmed().isEmpty())
        l.removeFirst();
    return l;
}

QList<QuoteBlock> QuoteContent::split(const QString &pane, const QStringList &addedResults)
{
    // Each result went to the end of the pane when it came, so the results
    // are looked for from the end backwards: a copy of a result that the
    // user typed or pasted earlier stays the user's text.
    QList<QuoteBlock> reversed;
    const auto addTyped = [&reversed](const QString &text) {
        if (!text.trimmed().isEmpty())
            reversed.append(typed(text));
    };
    qsizetype end = pane.size();
    for (auto r = addedResults.crbegin(); r != addedResults.crend(); ++r) {
        if (r->trimmed().isEmpty() || r->size() > end)
            continue;
        const qsizetype at = pane.lastIndexOf(*r, end - r->size());
        if (at < 0)
            continue; // changed by the user or cut: it stays as the user's text
        addTyped(pane.mid(at + r->size(), end - at - r->size()));
        reversed.append(result(*r));
        end = at;
    }
    addTyped(pane.left(end));
    return joinItemLines(QList<QuoteBlock>(reversed.crbegin(), reversed.crend()));
}

std::optional<Currency> QuoteContent::amountOf(const QString &priceText)
{
    const std::optional<PriceForm> f = readPrice(priceText);
    return f ? ::amountOf(*f) : std::nullopt;
}

std::optional<QuoteTotal> QuoteContent::total(const QList<QuoteBlock> &blocks)
{
    QuoteTotal t;
    std::optional<PriceForm> form;
    int decimals = 0;
    // Whether some price is large enough to show how thousands are parted.
    bool grouped = false;
    for (const QuoteBlock &b : blocks) {
        if (b.kind != QuoteBlock::Result)
            continue;
        const std::optional<PriceForm> f = readPrice(b.priceText());
        if (!f)
            return std::nullopt;
        const std::optional<Currency> amount = ::amountOf(*f);
        if (!amount)
            return std::nullopt;
        if (form && f->currency != form->currency)
            return std::nullopt;
        // The form of a price that is not negative, where there is one.
        if (!form || (form->negative && !f->negative))
            form = f;
        decimals = std::max(decimals, int(f->decimals.size()));
        grouped = grouped || f->whole.size() > 3;
        const std::optional<Currency> sum = t.amount.checkedAdd(*amount);
        if (!sum)
            return std::nullopt;
        t.amount = *sum;
        ++t.results;
    }
    if (!form)
        return std::nullopt;
    // Where no price shows it, thousands are parted as the program writes
    // every amount: by the locale's group separator.
    QString group = form->group;
    if (!grouped)
        group = QLocale().groupSeparator();
    t.text = writeLike(*form, t.amount, decimals, group);
    return t;
}
