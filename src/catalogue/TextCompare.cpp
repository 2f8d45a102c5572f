/*
 * Folds, compares and matches catalogue text so that SQL and in-memory code agree. Utf8Points and
 * Utf16Points turn either encoding into code points, FoldedUnits folds each one through
 * foldCodePoint and hands out UTF-16 units, and compareFolded and foldPoints consume those units,
 * so every non-ASCII path shares one fold. Text that is all ASCII takes byte-wise shortcuts that
 * lower only A–Z, which gives the same units as the fold for ASCII. install registers the NOCASE
 * collation, like and qelt_contains on a connection; their callbacks run compareUtf8, like and the
 * Needle search.
 */
#include "catalogue/TextCompare.h"

#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace TextCompare {

namespace {

bool isAscii(QByteArrayView utf8)
{
    // An empty view counts as ASCII, so empty text always takes the quick paths.
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

template <typename Char> Char lowerAscii(Char c)
{
    // Only A–Z move: adding 32 gives the lowercase letter, e.g. 'Q' (0x51) becomes 'q' (0x71);
    // every other unit, including bytes at or above 0x80, passes unchanged.
    return (c >= 'A' && c <= 'Z') ? Char(c + 32) : c;
}

// The fold of one code point; every other function folds through it.
char32_t foldCodePoint(char32_t cp)
{
    return QChar::toCaseFolded(cp);
}

// Code points of UTF-8 text; a malformed sequence (a byte that starts none,
// a sequence cut short, an encoded surrogate, a code point beyond Unicode or
// written longer than it needs) reads as one U+FFFD.
class Utf8Points
{
public:
    explicit Utf8Points(QByteArrayView utf8)
        : m_p(reinterpret_cast<const unsigned char *>(utf8.data())), m_end(m_p + utf8.size())
    {}
    bool atEnd() const { return m_p >= m_end; }
    char32_t next()
    {
        // Callers check atEnd first, since the lead byte is read without a bound check.
        const unsigned b = *m_p++;
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80)
            return b;
        // The lead byte sets the count of continuation bytes: 110xxxxx one, 1110xxxx two, 11110xxx
        // three; a stray continuation byte or 0xF8 and above consumes only itself.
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
            // A missing or wrong continuation byte is left unconsumed, so it is read afresh as the
            // next lead: C3 41 gives U+FFFD, then 'A'.
            if (m_p >= m_end || (*m_p & 0xC0) != 0x80)
                return 0xFFFD;
            cp = (cp << 6) | (*m_p++ & 0x3F);
        }
        // shortest[extra] is the smallest code point that needs that many continuation bytes, so
        // the overlong C0 80 (decoding to 0, below 0x80) reads as U+FFFD.
        static constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000) || cp < shortest[extra])
            return 0xFFFD;
        return cp;
    }

private:
    const unsigned char *m_p;
    const unsigned char *m_end;
};

// Code points of UTF-16 text; a lone surrogate stands for itself.
class Utf16Points
{
public:
    explicit Utf16Points(QStringView text) : m_p(text.utf16()), m_end(m_p + text.size()) {}
    bool atEnd() const { return m_p >= m_end; }
    char32_t next()
    {
        const char16_t u = *m_p++;
        // A high surrogate followed by a low one makes one code point, e.g. D83D DE00 gives
        // U+1F600.
        if (QChar::isHighSurrogate(u) && m_p < m_end && QChar::isLowSurrogate(*m_p))
            return QChar::surrogateToUcs4(u, *m_p++);
        return u;
    }

private:
    const char16_t *m_p;
    const char16_t *m_end;
};

// A text's folded form as UTF-16 code units, one at a time, so that texts
// compare without building folded copies.
template <typename Points> class FoldedUnits
{
public:
    explicit FoldedUnits(Points points) : m_points(points) {}

    bool next(char16_t &unit)
    {
        // A low surrogate is never 0, so 0 in m_pending safely means that no unit is waiting.
        if (m_pending) {
            unit = m_pending;
            m_pending = 0;
            return true;
        }
        if (m_points.atEnd())
            return false;
        const char32_t cp = foldCodePoint(m_points.next());
        if (QChar::requiresSurrogates(cp)) {
            unit = QChar::highSurrogate(cp);
            m_pending = QChar::lowSurrogate(cp);
        } else {
            unit = char16_t(cp);
        }
        return true;
    }

private:
    Points m_points;
    char16_t m_pending = 0;
};

// When one side runs out first, hasA - hasB gives -1 or 1, so a text ranks before every longer
// text it is a prefix of; otherwise the first differing unit decides.
template <typename Points> int compareFolded(FoldedUnits<Points> a, FoldedUnits<Points> b)
{
    for (;;) {
        char16_t x = 0, y = 0;
        const bool hasA = a.next(x);
        const bool hasB = b.next(y);
        if (!hasA || !hasB)
            return int(hasA) - int(hasB);
        if (x != y)
            return int(x) - int(y);
    }
}

template <typename Points> QString foldPoints(Points points, qsizetype sizeHint)
{
    QString out;
    // The size only reserves; the folded text may come out longer or shorter.
    out.reserve(sizeHint);
    FoldedUnits<Points> units(points);
    char16_t u = 0;
    while (units.next(u))
        out.append(QChar(u));
    return out;
}

// The text searched for by qelt_contains, folded once per query and kept
// with the statement.
struct Needle
{
    explicit Needle(QByteArrayView foldedUtf8)
        : utf8(foldedUtf8.toByteArray()), text(fromUtf8(utf8)), ascii(isAscii(foldedUtf8))
    {}
    // text is built from this member in the constructor, which works only because utf8 is declared
    // before text.
    QByteArray utf8;
    QString text;
    bool ascii = false;
};

bool holds(QByteArrayView value, const Needle &needle)
{
    // Both sides must be ASCII for the byte scan: a non-ASCII value may still fold to ASCII
    // (U+212A KELVIN SIGN folds to 'k'), so it takes the full fold.
    if (needle.ascii && isAscii(value)) {
        // Plain ASCII is searched byte by byte, without a folded copy.
        const qsizetype m = needle.utf8.size();
        const char *s = needle.utf8.constData();
        // Tries each start position; only the value's bytes are lowered, the needle being folded
        // already. With value "ABC" and needle "bc", i = 0 fails at 'a' and i = 1 matches; an
        // empty needle matches at i = 0.
        for (qsizetype i = 0; i + m <= value.size(); ++i) {
            qsizetype j = 0;
            while (j < m && lowerAscii(value[i + j]) == s[j])
                ++j;
            if (j == m)
                return true;
        }
        return false;
    }
    return foldUtf8(value).contains(needle.text);
}

QByteArrayView textArg(sqlite3_value *v)
{
    // A null pointer from SQLite gives an empty view; the length is read after the text so that it
    // counts the bytes of that text.
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QByteArrayView(t, t ? sqlite3_value_bytes(v) : 0);
}

int collateNoCase(void *, int n1, const void *p1, int n2, const void *p2)
{
    // SQLite passes the texts with their byte lengths, without a terminating nul, so the views are
    // built from the lengths.
    return compareUtf8(QByteArrayView(static_cast<const char *>(p1), n1),
                       QByteArrayView(static_cast<const char *>(p2), n2));
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // SQL's "x LIKE y" calls like(y, x), so argv[0] is the pattern and argv[1] the value, hence
    // the swapped arguments below; a Null on either side gives Null.
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, like(fromUtf8(textArg(argv[1])), fromUtf8(textArg(argv[0]))) ? 1 : 0);
}

// qelt_contains(value, folded text): see containsFolded.
void containsFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The Needle built on an earlier row is found in argument 1's auxdata; when SQLite keeps none,
    // one is built here for this row.
    auto *needle = static_cast<Needle *>(sqlite3_get_auxdata(ctx, 1));
    std::unique_ptr<Needle> fresh;
    if (!needle) {
        fresh = std::make_unique<Needle>(textArg(argv[1]));
        needle = fresh.get();
    }
    sqlite3_result_int(ctx, holds(textArg(argv[0]), *needle) ? 1 : 0);
    // Kept with the statement for the next rows (SQLite may drop it at once).
    if (fresh)
        sqlite3_set_auxdata(ctx, 1, fresh.release(), [](void *n) { delete static_cast<Needle *>(n); });
}

struct Token
{
    // ch is used only by Literal; set and negated only by Set.
    enum Kind { Star, Any, Digit, Set, Literal } kind;
    QChar ch;
    QString set; // characters and ranges "a-z"
    bool negated = false;
};

std::vector<Token> parsePattern(const QString &pattern)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'*') {
            // A run of stars collapses into one token, since "**" matches what "*" matches.
            if (tokens.empty() || tokens.back().kind != Token::Star)
                tokens.push_back({Token::Star, {}, {}, false});
        } else if (c == u'?') {
            tokens.push_back({Token::Any, {}, {}, false});
        } else if (c == u'#') {
            tokens.push_back({Token::Digit, {}, {}, false});
        } else if (c == u'[') {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            // A '[' with no later ']' is an ordinary character.
            if (close < 0) {
                tokens.push_back({Token::Literal, c, {}, false});
                continue;
            }
            // The body is taken as it is, so "[*]" is a set holding '*', which is how
            // containsPattern escapes wildcards. "[]" matches nothing, and "[!]" holds '!' instead
            // of negating.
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
        // "x-y" is a range by code unit only with a character on each side, so a '-' at either end
        // is literal: the set "a-c-" holds 'b' through the range and '-' as its last character.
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
    // A star never matches a single character; like handles it by backtracking.
    case Token::Star: return false;
    }
    return false;
}

} // namespace

QString fold(QStringView text)
{
    const qsizetype n = text.size();
    if (!isAscii(text))
        return foldPoints(Utf16Points(text), n);
    // Every unit is below 0x80 here, so lowering each one into a buffer of the same length is the
    // whole fold.
    QString out(n, Qt::Uninitialized);
    const char16_t *p = text.utf16();
    auto *d = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i)
        d[i] = lowerAscii(p[i]);
    return out;
}

QString fromUtf8(QByteArrayView utf8)
{
    // Only malformed input is decoded by hand, so each bad sequence becomes exactly one U+FFFD, as
    // Utf8Points reads it for the collation.
    if (utf8.isValidUtf8())
        return QString::fromUtf8(utf8);
    QString out;
    out.reserve(utf8.size());
    Utf8Points points(utf8);
    while (!points.atEnd()) {
        const char32_t cp = points.next();
        if (QChar::requiresSurrogates(cp)) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
    }
    return out;
}

QString foldUtf8(QByteArrayView utf8)
{
    const qsizetype n = utf8.size();
    if (!isAscii(utf8))
        return foldPoints(Utf8Points(utf8), n);
    QString out(n, Qt::Uninitialized);
    auto *d = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i)
        d[i] = char16_t(lowerAscii(static_cast<unsigned char>(utf8[i])));
    return out;
}

void appendFolded(std::string &key, QByteArrayView utf8)
{
    if (!isAscii(utf8)) {
        // The non-ASCII fold is re-encoded as UTF-8 by toStdString; lowering ASCII byte by byte
        // gives the same bytes as that path would.
        key += foldUtf8(utf8).toStdString();
        return;
    }
    for (const char c : utf8)
        key += lowerAscii(c);
}

namespace {

int codeUnit(char c)
{
    // The unsigned cast keeps bytes of 0x80 and above from going negative, which the ASCII test in
    // compareText relies on.
    return static_cast<unsigned char>(c);
}

int codeUnit(QChar c)
{
    return c.unicode();
}

// Plain ASCII compares unit by unit; once a unit beyond ASCII shows up, the
// rest compares by folded code units (ASCII folds to itself there too).
template <class Points, class View> int compareText(View a, View b)
{
    // The scan stops at the first unit beyond ASCII; every unit before it was a whole character,
    // so the slices at i start on a character boundary. Returning the difference of lowered units
    // agrees with compareFolded, since ASCII folds to those same units: "abc" against "ABd" gives
    // 'c' - 'd' = -1.
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const int ca = codeUnit(a[i]);
        const int cb = codeUnit(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (lowerAscii(ca) != lowerAscii(cb))
            return lowerAscii(ca) - lowerAscii(cb);
    }
    // One text is a prefix of the other, case ignored: "ab" against "ABC" gives -1.
    if (i == n)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    return compareFolded(FoldedUnits<Points>(Points(a.sliced(i))), FoldedUnits<Points>(Points(b.sliced(i))));
}

} // namespace

int compareUtf8(QByteArrayView a, QByteArrayView b)
{
    return compareText<Utf8Points>(a, b);
}

int compare(QStringView a, QStringView b)
{
    return compareText<Utf16Points>(a, b);
}

bool containsFolded(QByteArrayView valueUtf8, QStringView foldedText)
{
    // The needle is already folded, so it is only re-encoded; each call builds a fresh Needle,
    // where the SQL function keeps one per statement.
    const QByteArray needle = foldedText.toUtf8();
    return holds(valueUtf8, Needle(needle));
}

bool like(const QString &value, const QString &pattern)
{
    // Both sides are folded before the pattern is parsed, so literals and set members ignore case
    // and "[A-Z]" becomes "[a-z]".
    const QString v = fold(value);
    const std::vector<Token> tokens = parsePattern(fold(pattern));
    size_t t = 0;
    qsizetype i = 0;
    size_t starT = SIZE_MAX;
    qsizetype starI = 0;
    // Greedy matching with one backtrack point: at a star the token and value positions are
    // remembered, and on a mismatch the star takes one more character. For "abcbd" against "*bd",
    // 'b' matches at 1, 'c' fails against 'd', the star takes up to 2 and 3, and "bd" matches at
    // 3.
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
    // Once the value is used up, only trailing stars may be left: "ab" matches "ab*" but not
    // "abc".
    while (t < tokens.size() && tokens[t].kind == Token::Star)
        ++t;
    return t == tokens.size();
}

QString containsPattern(const QString &text)
{
    QString p = QStringLiteral("*");
    for (QChar c : text) {
        // Each wildcard becomes a one-member set, e.g. "5*" gives "*5[*]*"; ']' and '!' are
        // literal outside a set and need no escape.
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            p += QLatin1Char('[') + c + QLatin1Char(']');
        else
            p += c;
    }
    p += u'*';
    return p;
}

int SortKey::compare(const SortKey &other) const
{
    // Rank decides first, in the enum's order; numbers compare by value, so a NaN ties with every
    // number; Text and Other compare by UTF-16 units, which for text matches the collation's
    // folded order.
    if (rank != other.rank)
        return rank < other.rank ? -1 : 1;
    if (rank == Rank::Number)
        return number < other.number ? -1 : (number > other.number ? 1 : 0);
    return QString::compare(folded, other.folded, Qt::CaseSensitive);
}

bool install(sqlite3 *db)
{
    // Registering "like" with two arguments overrides the built-in two-argument LIKE on this
    // connection, and "NOCASE" overrides SQLite's collation of that name. The && chain stops at
    // the first refusal, and registrations made before it stay in place.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, collateNoCase, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr)
                  == SQLITE_OK
           && sqlite3_create_function_v2(db, "qelt_contains", 2, flags, nullptr, containsFunction, nullptr, nullptr,
                                         nullptr)
                  == SQLITE_OK;
}

} // namespace TextCompare
