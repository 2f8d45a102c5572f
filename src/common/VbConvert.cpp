/*
 * Converts between numbers and text. Str writes numbers with a leading blank when they are not
 * negative. LeadingNumberText and Val read the number at the start of a text. NumericText,
 * NumericValue and IsNumeric accept only a text that is a locale-formatted number as a whole.
 * CInt, CLng and the saturating conversions round half to even into 16 or 32 bits.
 * plainWholeNumber is a shortcut shared by Val and NumericValue for plain whole numbers of up to
 * 15 digits.
 */
#include "common/VbConvert.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace Vb {

QString Str(int64_t value)
{
    // Small numbers (steps, SWRecs of small catalogues) are written often.
    static const auto small = [] {
        std::array<QString, 1000> texts;
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i] = QLatin1Char(' ') + QString::number(i);
        return texts;
    }();
    // Str(5) gives " 5" from the table and Str(-5) gives "-5".
    if (value >= 0 && value < static_cast<int64_t>(small.size()))
        return small[static_cast<size_t>(value)];
    if (value >= 0)
        return QLatin1Char(' ') + QString::number(value);
    return QString::number(value);
}

QString Str(double value)
{
    // Whole values below 1e15 take the integer path (and its table).
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return Str(static_cast<int64_t>(value));
    QString text = QString::number(value, 'g', 15);
    // Exponents are written as E+20 / E-05 without padding.
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        QString mant = text.left(e);
        QString exp = text.mid(e + 1);
        QChar sign = u'+';
        if (exp.startsWith(u'-') || exp.startsWith(u'+')) {
            sign = exp.at(0);
            exp.remove(0, 1);
        }
        // Leading exponent zeros are stripped only while more than two digits remain: "e-005"
        // becomes "E-05" and "e+20" stays "E+20".
        while (exp.size() > 2 && exp.startsWith(u'0'))
            exp.remove(0, 1);
        text = mant + QLatin1Char('E') + sign + exp;
    }
    if (value >= 0)
        text.prepend(u' ');
    return text;
}

QString LeadingNumberText(const QString &text)
{
    QString s;
    s.reserve(text.size());
    // Every space, tab and line break is removed anywhere in the text, so "1 2 3" reads as 123.
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s.append(c);
    }
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // "&H" or "&O" starts a hexadecimal or octal literal, read until the first character that is
    // not a digit of that base.
    if (s.size() >= 2 && s.at(0) == u'&') {
        const QChar kind = s.at(1).toUpper();
        const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base) {
            qsizetype i = 2;
            int64_t v = 0;
            while (i < s.size()) {
                const QChar c = s.at(i).toUpper();
                int d = -1;
                if (isDigit(c))
                    d = c.unicode() - u'0';
                else if (base == 16 && c >= u'A' && c <= u'F')
                    d = c.unicode() - u'A' + 10;
                if (d < 0 || d >= base)
                    break;
                v = v * base + d;
                if (v > 0xFFFFFFFFLL)
                    break;
                ++i;
            }
            // 16-bit and 32-bit hexadecimal literals are signed.
            if (v <= 0xFFFF && i - 2 <= 4)
                return QString::number(static_cast<int16_t>(static_cast<uint16_t>(v)));
            return QString::number(static_cast<int32_t>(static_cast<uint32_t>(v)));
        }
    }
    qsizetype i = 0;
    QString num;
    // Reads an optional sign, digits, and an optional point with digits, so "12.5kg" gives "12.5",
    // "-.5" gives "-.5", and "abc" or "+" gives "0".
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+'))
        num.append(s.at(i++));
    bool digits = false;
    while (i < s.size() && isDigit(s.at(i))) {
        num.append(s.at(i++));
        digits = true;
    }
    if (i < s.size() && s.at(i) == u'.') {
        num.append(s.at(i++));
        while (i < s.size() && isDigit(s.at(i))) {
            num.append(s.at(i++));
            digits = true;
        }
    }
    if (!digits)
        return QStringLiteral("0");
    // D works as an exponent letter and is written as e ("2D3" becomes "2e3"). An exponent without
    // digits is dropped, so "3e" gives "3".
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E' || s.at(i) == u'd' || s.at(i) == u'D')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < s.size() && (s.at(j) == u'-' || s.at(j) == u'+'))
            exp.append(s.at(j++));
        bool expDigits = false;
        while (j < s.size() && isDigit(s.at(j))) {
            exp.append(s.at(j++));
            expDigits = true;
        }
        if (expDigits)
            num.append(exp);
    }
    return num;
}

namespace {

// A whole number written with ASCII digits alone (a minus sign first at
// most, blanks around it), as typed numbers, counts and Str's texts (" 5")
// mostly are: every reading of numbers gives it the same value, so none of
// them needs to look further.
std::optional<double> plainWholeNumber(const QString &text)
{
    // Only spaces are trimmed here, so a tab sends the text to the full reading.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    const qsizetype sign = begin < end && text[begin] == u'-' ? 1 : 0;
    const qsizetype digits = end - begin - sign;
    // At most 15 digits keep the value exact as a double and well within int64.
    if (digits < 1 || digits > 15)
        return std::nullopt;
    int64_t value = 0;
    for (qsizetype i = begin + sign; i < end; ++i) {
        const char16_t ch = text[i].unicode();
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch - u'0');
    }
    if (sign && value == 0)
        return std::nullopt; // "-0": left to the full reading
    return static_cast<double>(sign ? -value : value);
}

} // namespace

double Val(const QString &text)
{
    // Other texts fall back to the leading number. A text that does not convert, or converts to
    // infinity, gives 0.
    if (const auto plain = plainWholeNumber(text))
        return *plain;
    bool ok = false;
    const double v = LeadingNumberText(text).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0.0;
    return v;
}

namespace {

// Normalises a locale-formatted numeric text to "[-]digits[.digits][e[+-]digits]".
bool normaliseNumeric(const QString &text, const QLocale &locale, QString *out)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool negative = false;
    // Accounting parentheses mean negative: "(12.00)" becomes "-12.00".
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    // The locale's symbol is tried before "$", at the start or at the end. Only one symbol is
    // removed per call.
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    auto stripSymbol = [&](QString &t) {
        for (const QString &sym : {symbol, QStringLiteral("$")}) {
            if (sym.isEmpty())
                continue;
            if (t.startsWith(sym)) {
                t = t.mid(sym.size()).trimmed();
                return;
            }
            if (t.endsWith(sym)) {
                t = t.left(t.size() - sym.size()).trimmed();
                return;
            }
        }
    };
    auto stripSign = [&](QString &t) {
        if (t.startsWith(u'-') || t.startsWith(u'+')) {
            // Each sign flips the flag, so "(-5)" ends up positive 5.
            negative = negative != (t.at(0) == u'-');
            t = t.mid(1).trimmed();
            return true;
        }
        if (t.endsWith(u'-') || t.endsWith(u'+')) {
            negative = negative != (t.back() == u'-');
            t.chop(1);
            t = t.trimmed();
            return true;
        }
        return false;
    };
    // Stripping the symbol again after a sign accepts both "$-5" and "-$5". A trailing sign, as in
    // "5-", is accepted too.
    stripSymbol(s);
    if (stripSign(s))
        stripSymbol(s);
    if (s.isEmpty())
        return false;
    if (s.size() > 2 && s.at(0) == u'&' && (s.at(1).toUpper() == u'H' || s.at(1).toUpper() == u'O')) {
        bool ok = false;
        // Any character that is not a digit of the base makes toLongLong fail, and the whole text
        // with it. "&H1F" becomes "31".
        const qlonglong v = s.mid(2).toLongLong(&ok, s.at(1).toUpper() == u'H' ? 16 : 8);
        if (!ok)
            return false;
        *out = (negative ? QStringLiteral("-") : QString()) + QString::number(v);
        return true;
    }
    const QString dec = locale.decimalPoint();
    const QString grp = locale.groupSeparator();
    QString num = negative ? QStringLiteral("-") : QString();
    bool digits = false, point = false, exponent = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Only ASCII digits count, so digits from other scripts reject the text.
        if (c.unicode() < 128 && c.isDigit()) {
            num.append(c);
            digits = true;
        } else if (!exponent && !point && s.mid(i, dec.size()) == dec) {
            num.append(u'.');
            point = true;
            i += dec.size() - 1;
        } else if (!exponent && !point && !grp.isEmpty() && s.mid(i, grp.size()) == grp && digits) {
            i += grp.size() - 1;
        } else if (!exponent && digits && (c == u'e' || c == u'E' || c == u'd' || c == u'D')) {
            exponent = true;
            num.append(u'e');
            if (i + 1 < s.size() && (s.at(i + 1) == u'-' || s.at(i + 1) == u'+'))
                num.append(s.at(++i));
            if (i + 1 >= s.size())
                return false;
        } else {
            // Any other character, such as a letter, a second point or an inner blank, rejects the
            // whole text.
            return false;
        }
    }
    if (!digits)
        return false;
    *out = num;
    return true;
}

} // namespace

std::optional<QString> NumericText(const QString &text, const QLocale &locale)
{
    QString norm;
    if (!normaliseNumeric(text, locale, &norm))
        return std::nullopt;
    return norm;
}

std::optional<double> NumericValue(const QString &text, const QLocale &locale)
{
    if (const auto plain = plainWholeNumber(text))
        return plain;
    const std::optional<QString> norm = NumericText(text, locale);
    if (!norm)
        return std::nullopt;
    bool ok = false;
    const double v = norm->toDouble(&ok);
    // A normalised text such as "1e999" that gives no finite double is not numeric.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool IsNumeric(const QString &text, const QLocale &locale)
{
    return NumericValue(text, locale).has_value();
}

namespace {
template <typename T> std::optional<T> roundEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Examples: 2.5 rounds to 2 and 3.5 to 4.
    const double r = std::nearbyint(value); // default rounding mode: half to even
    // The range is checked after rounding: for int16, 32767.4 fits, but 32767.5 rounds to 32768
    // and gives nullopt.
    if (r < static_cast<double>(std::numeric_limits<T>::min())
        || r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}
template <typename T> T saturate(double value)
{
    // NaN gives 0, and infinities or out-of-range values are clamped to the type's bounds by their
    // sign.
    if (std::isnan(value))
        return 0;
    if (const auto r = roundEven<T>(value))
        return *r;
    return value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}
} // namespace

// Unlike toInt16Saturated, an out-of-range value gives nullopt instead of a clamped one.
std::optional<int16_t> CInt(double value)
{
    return roundEven<int16_t>(value);
}
std::optional<int32_t> CLng(double value)
{
    return roundEven<int32_t>(value);
}
int16_t toInt16Saturated(double value)
{
    return saturate<int16_t>(value);
}
int32_t toInt32Saturated(double value)
{
    return saturate<int32_t>(value);
}

} // namespace Vb
