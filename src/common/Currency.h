#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

// Money: a 64-bit count of 1/10000 units. Every operation that could
// overflow is checked; an overflow is reported, never a wrong amount.
class Currency
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(int64_t units) { return Currency(units); }
    static std::optional<Currency> fromWhole(int64_t whole);

    // Exact decimal text such as "1234.5", "-0.0001", " 12 ", "1e3".
    // More than four decimals are rounded half away from zero.
    static std::optional<Currency> parseDecimal(const QString &text);

    // A text that the user's locale would accept as a number or an amount of
    // money ("$1,234.50", "(12.00)", " 119.75"), as currency; nullopt when it
    // is not numeric.
    static std::optional<Currency> fromNumericText(const QString &text, const QLocale &locale = QLocale());

    // The number at the start of a text, as VB's Val reads it; 0 when none.
    static std::optional<Currency> fromLeadingNumber(const QString &text);

    constexpr int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    std::optional<Currency> checkedAdd(Currency other) const;
    std::optional<Currency> checkedSub(Currency other) const;
    std::optional<Currency> checkedMul(Currency factor) const; // both scaled; result rounded
    std::optional<Currency> checkedMulInt(int64_t factor) const;

    // "1234.5000": plain decimal, four decimals, '.' as decimal point.
    QString toPlainString() const;

    // The system's number text: " 1234.5" (a leading blank when not
    // negative, no trailing zeros), "-0.25".
    QString toNumberText() const;

    // The user's regional currency format (two decimals), e.g. "$1,234.50".
    QString toCurrencyString(const QLocale &locale = QLocale()) const;

    // The fixed "$#,##0.00" format, separators as the locale writes them.
    QString toDollarString(const QLocale &locale = QLocale()) const;

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_units == b.m_units; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_units <=> b.m_units; }

private:
    constexpr explicit Currency(int64_t units) : m_units(units) {}
    int64_t m_units = 0;
};
