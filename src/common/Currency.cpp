/*
 * Implements Currency's checked arithmetic and its text conversions on a 64-bit count of 1/10000
 * units. Intermediate values are held in a 128-bit integer and narrowed back, so any result
 * outside int64 becomes nullopt instead of wrapping. Every division rounds half away from zero
 * through divRound. Text input ends in unitsFromDecimal, after fromNumericText or
 * fromLeadingNumber has first turned the text into plain decimal form. Locale-aware output builds
 * its digits by hand and takes the sign pattern and separators from a per-thread cache.
 */
#include "common/Currency.h"

#include "common/VbConvert.h"

#include <array>
#include <limits>

namespace {

__extension__ typedef __int128 i128;
// The int64 bounds in 128 bits, so narrow can compare wider values against them.
constexpr i128 kMax = std::numeric_limits<int64_t>::max();
constexpr i128 kMin = std::numeric_limits<int64_t>::min();

std::optional<int64_t> narrow(i128 v)
{
    if (v > kMax || v < kMin)
        return std::nullopt;
    return static_cast<int64_t>(v);
}

// Divides rounding half away from zero.
i128 divRound(i128 num, i128 den)
{
    // Example: divRound(-15, 10) gives a=15, b=10 and q=1. The remainder 5 doubled is at least 10,
    // so q becomes 2, and the result is -2.
    const bool neg = (num < 0) != (den < 0);
    i128 a = num < 0 ? -num : num;
    const i128 b = den < 0 ? -den : den;
    i128 q = a / b;
    if ((a % b) * 2 >= b)
        ++q;
    return neg ? -q : q;
}

// Units of 1/10000 from "[-+]digits[.digits][e[-+]digits]".
std::optional<int64_t> unitsFromDecimal(const QString &text)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+'))
        negative = s.at(i++) == u'-';
    i128 mantissa = 0;
    int scale = 0; // value = mantissa * 10^-scale
    int digits = 0;
    bool point = false, any = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c >= u'0' && c <= u'9') {
            any = true;
            // Leading zeros add no digits, but after the point each one still raises the scale.
            // For "0.05", the mantissa is 5 and the scale is 2.
            if (mantissa == 0 && c == u'0') {
                if (point)
                    ++scale;
                continue;
            }
            // The 30-digit cap keeps the mantissa below 10^30, well within i128.
            if (digits >= 30) {
                // Further digits no longer matter beyond the rounding digit,
                // except in the integer part, where they make the value too big.
                if (!point)
                    return std::nullopt;
                continue;
            }
            mantissa = mantissa * 10 + (c.unicode() - u'0');
            ++digits;
            if (point)
                ++scale;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            // The first character that is neither a digit nor the first point ends the number.
            // Only an exponent may follow it.
            break;
        }
    }
    // Rejects texts with no digit at all, such as "", "-" or ".".
    if (!any)
        return std::nullopt;
    int exponent = 0;
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E')) {
        bool ok = false;
        // toInt reads everything after the e, so "1e" or "1e3x" fails. Below -60 the value is
        // under 10^-30 and rounds to 0 units.
        exponent = s.mid(i + 1).toInt(&ok);
        if (!ok || exponent > 40 || exponent < -60)
            return exponent < -60 && ok ? std::optional<int64_t>(0) : std::nullopt;
        i = s.size();
    }
    if (i != s.size())
        return std::nullopt;
    // Example: "1234.5" has mantissa 12345, scale 1 and shift 3, so units are 12345000. "1e3" has
    // shift 7, so units are 10000000, which is 1000.0000.
    int shift = 4 + exponent - scale; // units = mantissa * 10^shift
    i128 units = mantissa;
    if (shift >= 0) {
        for (int k = 0; k < shift; ++k) {
            units *= 10;
            // Allowing kMax+1 lets "-9223372036854775808e-4" reach int64 min once negated. narrow
            // still rejects the positive kMax+1.
            if (units > kMax + 1)
                return std::nullopt;
        }
    } else {
        i128 den = 1;
        for (int k = 0; k < -shift; ++k) {
            den *= 10;
            // Past 2^120 the quotient of a mantissa below 2^100 rounds to 0, so the loop stops
            // before den could overflow.
            if (den > (i128(1) << 120)) {
                units = 0;
                den = 1;
                break;
            }
        }
        // Example: "0.00005" has mantissa 5 and shift -1, and divRound(5, 10) gives 1 unit, which
        // is 0.0001.
        units = divRound(units, den);
    }
    if (negative)
        units = -units;
    return narrow(units);
}

// Inserts the separator every three digits from the right, so "1234567" becomes "1234,567" and
// then "1,234,567". The text must hold digits only, with no sign.
QString groupDigits(QString digits, const QString &groupSeparator)
{
    for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3)
        digits.insert(pos, groupSeparator);
    return digits;
}

// The decimal digits of a number, zeros first to at least `width` digits
// (a whole part: 1; a fraction of four places: 4).
QString decimalDigits(uint64_t value, int width)
{
    // Twenty characters hold the largest uint64, so width must not exceed 20.
    std::array<char16_t, 20> buffer{};
    size_t at = buffer.size();
    do {
        buffer[--at] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0 || buffer.size() - at < static_cast<size_t>(width));
    return QString(reinterpret_cast<const QChar *>(buffer.data() + at), static_cast<qsizetype>(buffer.size() - at));
}

// "1,234.50" style text of |units| rounded to cents.
// What money texts take from a locale, asked for once per locale: asking
// the system each time costs more than the text itself.
struct LocaleMoney
{
    QLocale locale;
    QString positive, negative; // the patterns of a whole amount, 7 and -7
    QString group, decimal;
};

const LocaleMoney &moneyOf(const QLocale &locale)
{
    // Each thread keeps one entry and rebuilds it when a different locale is asked for, so
    // alternating locales rebuild every time. A reference that was handed out changes when the
    // entry is rebuilt.
    thread_local std::optional<LocaleMoney> cached;
    if (!cached || cached->locale != locale)
        cached = LocaleMoney{locale, locale.toCurrencyString(qlonglong(7)), locale.toCurrencyString(qlonglong(-7)),
                             locale.groupSeparator(), locale.decimalPoint()};
    return *cached;
}

QString absoluteAmountText(int64_t units, const LocaleMoney &money)
{
    i128 a = units;
    if (a < 0)
        a = -a;
    // Rounds to cents half away from zero: 12345 units give 123 cents ("1.23"), and 12350 units
    // give 124 cents ("1.24").
    const i128 cents = divRound(a, 100);
    const auto whole = static_cast<uint64_t>(cents / 100);
    const int frac = static_cast<int>(cents % 100);
    return groupDigits(decimalDigits(whole, 1), money.group) + money.decimal
           + decimalDigits(static_cast<uint64_t>(frac), 2);
}

} // namespace

std::optional<Currency> Currency::fromWhole(int64_t whole)
{
    // The product is formed in 128 bits, so a whole amount above about 922 trillion gives nullopt.
    const auto u = narrow(i128(whole) * Scale);
    if (!u)
        return std::nullopt;
    return Currency(*u);
}

std::optional<Currency> Currency::parseDecimal(const QString &text)
{
    const auto u = unitsFromDecimal(text);
    if (!u)
        return std::nullopt;
    return Currency(*u);
}

std::optional<Currency> Currency::fromNumericText(const QString &text, const QLocale &locale)
{
    // NumericText turns locale text such as "(1,234.50)" into "-1234.50" for parseDecimal.
    const std::optional<QString> norm = Vb::NumericText(text, locale);
    if (!norm)
        return std::nullopt;
    return parseDecimal(*norm);
}

std::optional<Currency> Currency::fromLeadingNumber(const QString &text)
{
    // LeadingNumberText returns "0" when there is no number, so such a text gives zero rather than
    // nullopt.
    return parseDecimal(Vb::LeadingNumberText(text));
}

std::optional<Currency> Currency::checkedAdd(Currency other) const
{
    int64_t r = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &r))
        return std::nullopt;
    return Currency(r);
}

std::optional<Currency> Currency::checkedSub(Currency other) const
{
    int64_t r = 0;
    if (__builtin_sub_overflow(m_units, other.m_units, &r))
        return std::nullopt;
    return Currency(r);
}

std::optional<Currency> Currency::checkedMul(Currency factor) const
{
    // Both factors carry the scale, so the product is divided by Scale once. Example: 2.5 × 1.5 is
    // 25000 × 15000 = 375000000, which becomes 37500, or 3.75.
    const i128 p = i128(m_units) * i128(factor.m_units);
    const auto r = narrow(divRound(p, Scale));
    if (!r)
        return std::nullopt;
    return Currency(*r);
}

std::optional<Currency> Currency::checkedMulInt(int64_t factor) const
{
    int64_t r = 0;
    if (__builtin_mul_overflow(m_units, factor, &r))
        return std::nullopt;
    return Currency(r);
}

QString Currency::toPlainString() const
{
    i128 a = m_units;
    const bool neg = a < 0;
    if (neg)
        a = -a;
    // The magnitude is taken in 128 bits so that int64 min can be negated.
    const auto whole = static_cast<uint64_t>(a / Scale);
    const int frac = static_cast<int>(a % Scale);
    return (neg ? QStringLiteral("-") : QString()) + decimalDigits(whole, 1) + QLatin1Char('.')
           + decimalDigits(static_cast<uint64_t>(frac), 4);
}

QString Currency::toNumberText() const
{
    QString s = toPlainString();
    // "1234.5000" becomes "1234.5", and "0.0000" is cut down to "0." and then to "0".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return isNegative() ? s : QLatin1Char(' ') + s;
}

QString Currency::toCurrencyString(const QLocale &locale) const
{
    // The locale's own pattern for a whole amount shows where the sign, the
    // symbol and the number go; our exact digits take the number's place.
    const bool neg = divRound(m_units, 100) < 0;
    const LocaleMoney &money = moneyOf(locale);
    const QString &pattern = neg ? money.negative : money.positive;
    const QString amount = absoluteAmountText(m_units, money);
    // The first '7' in the locale's pattern marks where the number goes. A pattern without one
    // falls back to a plain minus and the amount.
    const qsizetype at = pattern.indexOf(u'7');
    if (at < 0)
        return (neg ? QStringLiteral("-") : QString()) + amount;
    QString out = pattern;
    out.replace(at, 1, amount);
    return out;
}

QString Currency::toDollarString(const QLocale &locale) const
{
    const bool neg = divRound(m_units, 100) < 0;
    // The dollar sign and its position are fixed; only the separators come from the locale.
    return (neg ? QStringLiteral("-$") : QStringLiteral("$")) + absoluteAmountText(m_units, moneyOf(locale));
}
