#include "catalogue/JetSql.h"

#include <QRegularExpression>
#include <sqlite3.h>
#include <vector>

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
        out.append(fn(plain));
        plain.clear();
        qsizetype j = i + 1;
        for (;;) {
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

// Reads a text as the UTF-16 code units of its case-folded form, one at a
// time, so that texts compare without building folded copies. Folding works
// code point by code point, as QString::toCaseFolded does.
class FoldedUnits
{
public:
    FoldedUnits(const unsigned char *utf8, int n) : m_p(utf8), m_end(utf8 + n) {}

    bool next(char16_t &unit)
    {
        if (m_pending) {
            unit = m_pending;
            m_pending = 0;
            return true;
        }
        if (m_p >= m_end)
            return false;
        const char32_t cp = QChar::toCaseFolded(decode());
        if (QChar::requiresSurrogates(cp)) {
            unit = QChar::highSurrogate(cp);
            m_pending = QChar::lowSurrogate(cp);
        } else {
            unit = char16_t(cp);
        }
        return true;
    }

private:
    // One code point of UTF-8; a malformed byte reads as U+FFFD.
    char32_t decode()
    {
        const unsigned b = *m_p++;
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80)
            return b;
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return 0xFFFD;
        }
        for (int i = 0; i < extra; ++i) {
            if (m_p >= m_end || (*m_p & 0xC0) != 0x80)
                return 0xFFFD;
            cp = (cp << 6) | (*m_p++ & 0x3F);
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
            return 0xFFFD;
        return cp;
    }

    const unsigned char *m_p;
    const unsigned char *m_end;
    char16_t m_pending = 0;
};

int collateNoCase(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    // Plain ASCII compares byte by byte; once a byte beyond ASCII shows up,
    // the rest compares by folded code units (ASCII folds to itself there too).
    const int n = std::min(n1, n2);
    int i = 0;
    for (; i < n; ++i) {
        int ca = a[i], cb = b[i];
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (ca >= 'A' && ca <= 'Z')
            ca += 32;
        if (cb >= 'A' && cb <= 'Z')
            cb += 32;
        if (ca != cb)
            return ca - cb;
    }
    if (i == n)
        return n1 - n2;
    FoldedUnits fa(a + i, n1 - i), fb(b + i, n2 - i);
    for (;;) {
        char16_t x = 0, y = 0;
        const bool hasA = fa.next(x);
        const bool hasB = fb.next(y);
        if (!hasA || !hasB)
            return int(hasA) - int(hasB);
        if (x != y)
            return int(x) - int(y);
    }
}

QString textArg(sqlite3_value *v)
{
    const auto *t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    return QString::fromUtf8(reinterpret_cast<const char *>(t), n);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, like(textArg(argv[1]), textArg(argv[0])) ? 1 : 0);
}

struct Token
{
    enum Kind { Star, Any, Digit, Set, Literal } kind;
    QChar ch;
    QString set; // characters and ranges "a-z" expanded lazily
    bool negated = false;
};

std::vector<Token> parsePattern(const QString &pattern)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'*') {
            if (tokens.empty() || tokens.back().kind != Token::Star)
                tokens.push_back({Token::Star, {}, {}, false});
        } else if (c == u'?') {
            tokens.push_back({Token::Any, {}, {}, false});
        } else if (c == u'#') {
            tokens.push_back({Token::Digit, {}, {}, false});
        } else if (c == u'[') {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0) {
                tokens.push_back({Token::Literal, c, {}, false});
                continue;
            }
            QString body = pattern.mid(i + 1, close - i - 1);
            bool neg = false;
            if (body.startsWith(u'!') && body.size() > 1) {
                neg = true;
                body.remove(0, 1);
            }
            tokens.push_back({Token::Set, {}, body, neg});
            i = close;
        } else {
            tokens.push_back({Token::Literal, c, {}, false});
        }
    }
    return tokens;
}

bool inSet(const Token &t, QChar c)
{
    const QString &s = t.set;
    bool hit = false;
    for (qsizetype i = 0; i < s.size() && !hit; ++i) {
        if (i + 2 < s.size() && s.at(i + 1) == u'-') {
            hit = c >= s.at(i) && c <= s.at(i + 2);
            i += 2;
        } else {
            hit = c == s.at(i);
        }
    }
    return hit != t.negated;
}

bool matchOne(const Token &t, QChar c)
{
    switch (t.kind) {
    case Token::Any: return true;
    case Token::Digit: return c >= u'0' && c <= u'9';
    case Token::Set: return inSet(t, c);
    case Token::Literal: return t.ch == c;
    case Token::Star: return false;
    }
    return false;
}

} // namespace

QString translate(const QString &jetSql)
{
    return mapUnquoted(jetSql, translatePlain);
}

QString foldCase(const QString &text)
{
    return text.toCaseFolded();
}

int compareText(const QString &a, const QString &b)
{
    return QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive);
}

bool like(const QString &value, const QString &pattern)
{
    const QString v = value.toCaseFolded();
    const std::vector<Token> tokens = parsePattern(pattern.toCaseFolded());
    size_t t = 0;
    qsizetype i = 0;
    size_t starT = SIZE_MAX;
    qsizetype starI = 0;
    while (i < v.size()) {
        if (t < tokens.size() && tokens[t].kind == Token::Star) {
            starT = t++;
            starI = i;
        } else if (t < tokens.size() && matchOne(tokens[t], v.at(i))) {
            ++t;
            ++i;
        } else if (starT != SIZE_MAX) {
            t = starT + 1;
            i = ++starI;
        } else {
            return false;
        }
    }
    while (t < tokens.size() && tokens[t].kind == Token::Star)
        ++t;
    return t == tokens.size();
}

QString containsPattern(const QString &text)
{
    QString p = QStringLiteral("*");
    for (QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            p += QLatin1Char('[') + c + QLatin1Char(']');
        else
            p += c;
    }
    p += u'*';
    return p;
}

bool installTextComparison(sqlite3 *db)
{
    if (sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, collateNoCase, nullptr) != SQLITE_OK)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    return true;
}

} // namespace JetSql
