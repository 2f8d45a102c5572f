/*
 * Turns raw Access value bytes into exact text or doubles. Currency and decimal amounts become
 * decimal strings through 128-bit arithmetic, and day counts become date-time text. Singles are
 * widened through their shortest decimal form. decimalDigits is the formatter shared by both
 * decimal kinds.
 */
#include "catalogue/jetreader/JetValues.h"

#include <QDate>
#include <QtEndian>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace JetValues {

namespace {

// An unsigned 128-bit type (a GCC and Clang extension), wide enough for a decimal's four 32-bit
// words.
__extension__ typedef unsigned __int128 u128;

// Decimal digits of a magnitude with `scale` of them after the point.
QByteArray decimalDigits(u128 magnitude, int scale, bool negative)
{
    // A 128-bit value has at most 39 digits, and a scale of at most 28 pads to 29, so 48 bytes are
    // enough.
    char digits[48];
    int n = 0;
    do {
        digits[n++] = char('0' + int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    // Pads with zeros so that at least one digit stands before the point: 5 with scale 4 becomes
    // 0.0005.
    while (n < scale + 1)
        digits[n++] = '0';
    QByteArray out;
    out.reserve(n + 2);
    if (negative)
        out.append('-');
    for (int i = n - 1; i >= 0; --i) {
        out.append(digits[i]);
        // The point follows the digit at position scale, counted from the right: 123450 with scale
        // 4 prints 12.3450.
        if (i == scale && scale > 0)
            out.append('.');
    }
    return out;
}

} // namespace

QByteArray currencyText(const unsigned char *bytes)
{
    const qint64 units = qFromLittleEndian<qint64>(bytes);
    // The magnitude in unsigned arithmetic, so that the smallest amount has one.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    // For example, units −12345 prints as −1.2345.
    return decimalDigits(magnitude, 4, units < 0);
}

std::optional<QByteArray> dateTimeText(double days)
{
    // 0100-01-01 is day -657434 and 9999-12-31 day 2958465.
    if (!std::isfinite(days) || days <= -657435.0 || days >= 2958466.0)
        return std::nullopt;
    const double whole = std::trunc(days);
    qint64 day = qint64(whole);
    // The fraction is the time of day, taken as an absolute value, so −1.25 is 1899-12-29
    // 06:00:00.
    qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    // Rounding can reach a whole day: 0.999999999 rounds to 86400 seconds and moves on to the next
    // day at 00:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    // Day 0 is 1899-12-30.
    const QDate date = QDate(1899, 12, 30).addDays(day);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return std::nullopt;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                                date.day(), int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return QByteArray(text, n);
}

std::optional<QByteArray> decimalText(const unsigned char *bytes17, int scale)
{
    if (scale < 0 || scale > 28)
        return std::nullopt;
    u128 magnitude = 0;
    for (int word = 0; word < 4; ++word)
        magnitude = (magnitude << 32) | qFromLittleEndian<quint32>(bytes17 + 1 + ptrdiff_t{4} * word);
    // A zero magnitude prints without a minus sign, even when the sign bit is set.
    const bool negative = (bytes17[0] & 0x80) != 0 && magnitude != 0;
    return decimalDigits(magnitude, scale, negative);
}

double singleAsDouble(float value)
{
    // Infinities and NaN pass through unchanged.
    if (!std::isfinite(value))
        return double(value);
    char text[32];
    // to_chars writes the shortest text that reads back as the same float. Parsing that text as a
    // double drops the binary tail, so 0.1f becomes 0.1 instead of 0.100000001490116.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = double(value);
    // If parsing fails, result keeps the plainly widened value.
    std::from_chars(text, written.ptr, result);
    return result;
}

} // namespace JetValues
