/*
 * Converts catalogue field values between kinds and into text. kind() is the index of the variant,
 * so each switch's cases rely on Kind listing the variant's alternatives in the same order. The
 * toX conversions never fail and fall back to 0 or to saturation, whereas money() and readPrice
 * report a value that is no amount, readPrice adding the error text from unreadablePriceText.
 * toString gives the standard text, and FieldText the display text with Yes/No and the currency
 * format.
 */
#include "catalogue/Value.h"

#include "catalogue/Recordset.h"
#include "common/VbConvert.h"

#include <algorithm>
#include <cmath>

bool Value::isNumber() const
{
    const Kind k = kind();
    return k == Kind::Integer || k == Kind::Double || k == Kind::Currency || k == Kind::Bool;
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Null: return 0.0;
    case Kind::Integer: return static_cast<double>(std::get<int64_t>(m_data));
    case Kind::Double: return std::get<double>(m_data);
    // Currency holds scaled whole units; dividing by Scale gives the amount as a double.
    case Kind::Currency: return static_cast<double>(std::get<Currency>(m_data).units()) / Currency::Scale;
    case Kind::Text: return Vb::Val(std::get<QString>(m_data));
    case Kind::Bool: return std::get<bool>(m_data) ? -1.0 : 0.0;
    }
    return 0.0;
}

int64_t Value::toInt64() const
{
    // A whole number is returned exactly: a trip through double would lose precision above 2^53.
    if (kind() == Kind::Integer)
        return std::get<int64_t>(m_data);
    const double d = toDouble();
    if (std::isnan(d))
        return 0;
    // nearbyint rounds in the current rounding mode, half to even by default, so 2.5 gives 2 and
    // 3.5 gives 4; saturating at ±9.2e18 keeps the cast inside int64's range, about ±9.22e18.
    const double r = std::nearbyint(d);
    if (r >= 9.2e18)
        return INT64_MAX;
    if (r <= -9.2e18)
        return INT64_MIN;
    return static_cast<int64_t>(r);
}

int16_t Value::toInt16() const
{
    if (kind() == Kind::Integer) {
        const int64_t v = std::get<int64_t>(m_data);
        // The clamp works on the integer itself, with no trip through double: 40000 gives 32767.
        return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
    }
    return Vb::toInt16Saturated(toDouble());
}

int32_t Value::toInt32() const
{
    if (kind() == Kind::Integer) {
        const int64_t v = std::get<int64_t>(m_data);
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }
    return Vb::toInt32Saturated(toDouble());
}

Currency Value::toCurrency() const
{
    switch (kind()) {
    case Kind::Currency: return std::get<Currency>(m_data);
    // A whole number beyond money's range gives nullopt from fromWhole, which becomes a zero
    // amount here.
    case Kind::Integer: return Currency::fromWhole(std::get<int64_t>(m_data)).value_or(Currency());
    case Kind::Double:
        // 17 significant digits identify a double exactly, e.g. 0.1 becomes "0.10000000000000001"
        // before parseDecimal reads it.
        return Currency::parseDecimal(QString::number(std::get<double>(m_data), 'g', 17)).value_or(Currency());
    case Kind::Text: return Currency::parseDecimal(std::get<QString>(m_data)).value_or(Currency());
    case Kind::Bool: return Currency::fromWhole(std::get<bool>(m_data) ? -1 : 0).value_or(Currency());
    case Kind::Null: return Currency();
    }
    return Currency();
}

std::optional<Currency> Value::money() const
{
    switch (kind()) {
    case Kind::Null: return std::nullopt;
    case Kind::Currency: return std::get<Currency>(m_data);
    case Kind::Integer: return Currency::fromWhole(std::get<int64_t>(m_data));
    case Kind::Double: {
        const double d = std::get<double>(m_data);
        // NaN and the infinities are turned away before formatting, since their text is not a
        // decimal number.
        if (!std::isfinite(d))
            return std::nullopt;
        return Currency::parseDecimal(QString::number(d, 'g', 17));
    }
    case Kind::Text: return Currency::parseDecimal(std::get<QString>(m_data));
    case Kind::Bool: return Currency::fromWhole(std::get<bool>(m_data) ? -1 : 0);
    }
    return std::nullopt;
}

QString unreadablePriceText(const Value &v, const QString &item, const QString &column)
{
    // The value shown in the message is cut to 40 characters.
    if (v.isNull())
        return QStringLiteral("The price of %1 cannot be read: %2 is empty.").arg(item, column);
    return QStringLiteral("The price of %1 cannot be read: %2 holds \"%3\", which is not an amount.")
        .arg(item, column, v.toString().left(40));
}

std::optional<Currency> readPrice(const Recordset &rs, const QString &column, const QString &item, QString *error)
{
    const Value &v = rs.field(column);
    if (auto amount = v.money())
        return amount;
    if (error)
        *error = unreadablePriceText(v, item, column);
    return std::nullopt;
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(m_data);
    case Kind::Null: return false;
    default: return toDouble() != 0.0;
    }
}

QString Value::toString() const
{
    switch (kind()) {
    case Kind::Null: return QString();
    case Kind::Integer: return QString::number(std::get<int64_t>(m_data));
    case Kind::Double: {
        const double d = std::get<double>(m_data);
        return Vb::Str(d).trimmed();
    }
    case Kind::Currency: return std::get<Currency>(m_data).toPlainString();
    case Kind::Text: return std::get<QString>(m_data);
    case Kind::Bool: return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return QString();
}

QString FieldText(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Null: return QString();
    case Value::Kind::Integer:
    case Value::Kind::Double: return v.toString().trimmed();
    case Value::Kind::Currency: return v.toCurrency().toCurrencyString();
    // The pointer is non-null, since the kind is Text.
    case Value::Kind::Text: return *v.textPtr();
    case Value::Kind::Bool: return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    return QString();
}

QString WizFieldText(const Value &v)
{
    return FieldText(v);
}
