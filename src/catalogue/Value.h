#pragma once

#include <optional>

#include "common/Currency.h"

#include <QString>
#include <cstdint>
#include <variant>

// One field value of the catalogue: Null, a whole number, a real number,
// money, text or yes/no.
class Value
{
public:
    enum class Kind { Null, Integer, Double, Currency, Text, Bool };

    Value() = default;
    static Value integer(int64_t v) { return Value(Data(v)); }
    static Value real(double v) { return Value(Data(v)); }
    static Value money(Currency v) { return Value(Data(v)); }
    using Money = std::optional<Currency>;
    static Value text(QString v) { return Value(Data(std::move(v))); }
    static Value boolean(bool v) { return Value(Data(v)); }

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const;

    // Plain conversions for the program's own reasoning (not display):
    // numbers as numbers, a numeric text by its numeric value (Val), yes/no
    // as -1/0, Null as 0.
    double toDouble() const;
    int64_t toInt64() const;     // rounded half to even, saturated
    int16_t toInt16() const;     // rounded half to even, saturated
    int32_t toInt32() const;     // rounded half to even, saturated
    Currency toCurrency() const; // 0 when it is no amount: use money() where that matters
    // The value as an exact amount of money; nullopt for Null and for a
    // value that is not one (a text that is not a plain number such as
    // "12,5", a number beyond the range of money).
    std::optional<Currency> money() const;
    bool toBool() const;
    // The value's standard text: numbers without padding, money as a plain
    // decimal, yes/no as "True"/"False", Null as "".
    QString toString() const;

    const QString *textPtr() const { return std::get_if<QString>(&m_data); }

    friend bool operator==(const Value &a, const Value &b) { return a.m_data == b.m_data; }

private:
    using Data = std::variant<std::monostate, int64_t, double, Currency, QString, bool>;
    explicit Value(Data d) : m_data(std::move(d)) {}
    Data m_data;
};

// The money in a column of the current row, for a price that the program
// works with: nullopt when it is Null or cannot be read as an amount, with an
// error that names the part and the column, e.g.
//   The price of QTX-100 cannot be read: P_Sell holds "12,5", which is not an amount.
class Recordset;
std::optional<Currency> readPrice(const Recordset &rs, const QString &column, const QString &item, QString *error);
// The same error for a value already read, under the column name to show
// (the wizard reads N_Sell under the name P_Sell, for example).
QString unreadablePriceText(const Value &v, const QString &item, const QString &column);

// The value as display text, for the main window: "" for Null, numbers as
// their standard text, money in the user's currency format, text as it is,
// yes/no as "Yes"/"No".
QString FieldText(const Value &v);
// The same for the wizard.
QString WizFieldText(const Value &v);
