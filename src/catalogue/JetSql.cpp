/*
 * Translates Jet SQL for SQLite by splitting the text into quoted and unquoted runs. mapUnquoted
 * copies each quoted, bracketed or backticked run unchanged and hands every run between them to
 * translatePlain. translatePlain drops DISTINCTROW and rewrites comparisons with True and False
 * and the bare literals.
 */
#include "catalogue/JetSql.h"

#include <QRegularExpression>

namespace JetSql {

namespace {

// Applies fn to the parts of sql that are outside quotes, brackets and
// backticks.
template <typename Fn> QString mapUnquoted(const QString &sql, Fn fn)
{
    QString out;
    out.reserve(sql.size());
    QString plain;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        QChar close;
        if (c == u'\'')
            close = u'\'';
        else if (c == u'"')
            close = u'"';
        else if (c == u'`')
            close = u'`';
        else if (c == u'[')
            close = u']';
        if (close.isNull()) {
            plain.append(c);
            ++i;
            continue;
        }
        // The plain run gathered so far is translated before the quoted run is copied, so no
        // pattern ever spans a literal; fn also receives empty runs, which translatePlain returns
        // at once.
        out.append(fn(plain));
        plain.clear();
        qsizetype j = i + 1;
        for (;;) {
            // An unclosed quote runs to the end of the text: j then equals n, mid copies the rest,
            // and nothing after it is translated.
            if (j >= n)
                break;
            if (sql.at(j) == close) {
                // A doubled quote inside a literal stands for itself.
                if (close != u']' && j + 1 < n && sql.at(j + 1) == close) {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        out.append(sql.mid(i, j - i + 1));
        i = j + 1;
    }
    out.append(fn(plain));
    return out;
}

QString translatePlain(const QString &text)
{
    static const QRegularExpression distinctRow(QStringLiteral("\\bDISTINCTROW\\b\\s*"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression eqTrue(QStringLiteral("=\\s*TRUE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression neTrue(QStringLiteral("<>\\s*TRUE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression eqFalse(QStringLiteral("=\\s*FALSE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression neFalse(QStringLiteral("<>\\s*FALSE\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trueLit(QStringLiteral("\\bTRUE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression falseLit(QStringLiteral("\\bFALSE\\b"), QRegularExpression::CaseInsensitiveOption);
    QString s = text;
    if (s.isEmpty())
        return s;
    s.replace(distinctRow, QString());
    // Yes is any non-zero number, whatever the tool that wrote the file.
    s.replace(neTrue, QStringLiteral("= 0"));
    s.replace(eqTrue, QStringLiteral("<> 0"));
    s.replace(neFalse, QStringLiteral("<> 0"));
    s.replace(eqFalse, QStringLiteral("= 0"));
    s.replace(trueLit, QStringLiteral("-1"));
    s.replace(falseLit, QStringLiteral("0"));
    return s;
}

} // namespace

QString translate(const QString &jetSql)
{
    return mapUnquoted(jetSql, translatePlain);
}

} // namespace JetSql
