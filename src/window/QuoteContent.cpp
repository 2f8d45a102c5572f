#include "window/QuoteContent.h"

namespace {

const QString kPartNumber = QStringLiteral("Part Number:");
const QString kPrice = QStringLiteral("Price:");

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

} // namespace

bool QuoteBlock::isPriceLine(const QString &line)
{
    return line.trimmed().startsWith(kPrice);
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
    return QList<QuoteBlock>(reversed.crbegin(), reversed.crend());
}
