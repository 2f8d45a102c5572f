/*
 * Cuts text into fields. Trimming removes spaces only. SplitText cuts at the first delimiter,
 * ignoring case. NthField finds the n-th exact delimiter and lets SplitText cut the rest at the
 * end delimiter. NthWord uses a blank as that end delimiter.
 */
#include "common/TextFields.h"

namespace TextFields {

QString trimLeadingBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

QString trimTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString trimBlanks(const QString &text)
{
    return trimTrailingBlanks(trimLeadingBlanks(text));
}

QString SplitText(const QString &text, const QString &delim, bool leftPart)
{
    QString s = trimBlanks(text);
    if (s.isEmpty())
        return QString();
    // An empty delimiter counts as not found and gives the whole trimmed text.
    const qsizetype p = delim.isEmpty() ? -1 : s.indexOf(delim, 0, Qt::CaseInsensitive);
    if (p < 0)
        return s;
    if (leftPart)
        return s.left(p);
    return s.mid(p + delim.size());
}

QString NthField(const QString &text, const QString &delim, int n, const QString &endDelim)
{
    const QString s = trimBlanks(text);
    if (s.isEmpty())
        return QString();
    int count = 0;
    qsizetype last = -1; // 0-based position of the last Delim found
    qsizetype from = 0;
    if (n > 0 && !delim.isEmpty()) {
        for (;;) {
            const qsizetype p = s.indexOf(delim, from, Qt::CaseSensitive);
            if (p < 0)
                break;
            ++count;
            last = p;
            // The search resumes one character after each match, so overlapping matches count:
            // "aa" is found twice in "aaa".
            from = p + 1;
            if (count == n)
                break;
        }
    }
    // Fewer than n delimiters, or a negative n, gives an empty field.
    if (count != n)
        return QString();
    // With N = 0 the field is the whole text when it holds no Delim.
    if (n == 0 && !delim.isEmpty() && s.contains(delim))
        return QString();
    // With n = 0, last stays -1 and the whole text is used. Example: NthWord("qty=5 pcs", "=", 1)
    // gives "5 pcs", which is cut at the blank to "5".
    return SplitText(s.mid(last + 1), endDelim, true);
}

QString NthWord(const QString &text, const QString &delim, int n)
{
    return NthField(text, delim, n, QStringLiteral(" "));
}

} // namespace TextFields
