#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

// Access (Jet) field values from their stored bytes, written as the text or
// number the SQLite copy of a catalogue holds. Nothing here depends on the
// process locale: a catalogue read under a locale with a decimal comma or
// two-digit years must give the same copy.
namespace JetValues {

// Money is a little-endian 64-bit count of 1/10000 units: the exact decimal
// with four decimals, "-12.3400".
QByteArray currencyText(const unsigned char *bytes);

// Date/time is a double: whole days since 1899-12-30, the fraction the time
// of day (a negative day count keeps a positive time, as Access stores it).
// "YYYY-MM-DD HH:MM:SS", rounded to the second; nullopt outside the years
// 100 to 9999 that Access can hold, or for a value that is not a number.
std::optional<QByteArray> dateTimeText(double days);

// Decimal: a sign byte (0x80 = negative) and a 96..128-bit magnitude in four
// little-endian 32-bit words, the most significant first; scale decimals.
// nullopt for a scale above 28 (Access allows 0..28).
std::optional<QByteArray> decimalText(const unsigned char *bytes17, int scale);

// A single-precision value as the double that Access shows for it: the
// shortest decimal that reads back as the same single (0.15f -> 0.15, not
// 0.150000006).
double singleAsDouble(float value);

} // namespace JetValues
