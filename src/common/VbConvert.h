#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

// Conversions between numbers and text as the catalogue's data and the
// order-code rules expect them.
namespace Vb {

// Number text as written throughout the system: a non-negative number gets a
// leading blank, a negative one its minus sign (" 1234", "-5", " 0").
QString Str(int64_t value);
QString Str(double value);

// The numeric value of a text: the number at its start (blanks and tabs
// skipped, "&H"/"&O" prefixes understood), 0 when it starts with none.
double Val(const QString &text);

// True when the text is numeric as the user's locale writes numbers,
// amounts of money included (currency sign, group separators, parentheses).
bool IsNumeric(const QString &text, const QLocale &locale = QLocale());

// The numeric text in plain form, "[-]digits[.digits][e[+-]digits]" (a
// hexadecimal or octal number as its decimal digits), exactly as written;
// nullopt when the text is not numeric. IsNumeric, NumericValue and exact
// money all read numbers through it.
std::optional<QString> NumericText(const QString &text, const QLocale &locale = QLocale());

// The number at the start of a text in the same plain form, as Val reads it
// (blanks, tabs and line breaks anywhere are skipped); "0" when there is none.
// A hexadecimal or octal prefix gives its decimal digits.
QString LeadingNumberText(const QString &text);

// The value of a numeric text (IsNumeric) as a double; nullopt otherwise.
std::optional<double> NumericValue(const QString &text, const QLocale &locale = QLocale());

// Round half to even into a 16- or 32-bit integer; nullopt on overflow.
std::optional<int16_t> CInt(double value);
std::optional<int32_t> CLng(double value);

// As CInt/CLng but saturating at the type's limits (for catalogue values
// that must never stop the program).
int16_t toInt16Saturated(double value);
int32_t toInt32Saturated(double value);

} // namespace Vb
