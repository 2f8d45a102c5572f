#pragma once

#include "common/Currency.h"
#include "search/PartQueries.h"

#include <QList>
#include <QString>
#include <QTextStream>
#include <optional>
#include <vector>

class Catalogue;

// The maker's price list as distributors take it into their own systems:
// every part that the text search can find among the ticked product types,
// in the search's order, with its full description, product type, price and
// whether ordering it runs the wizard.
struct PriceListRow
{
    QString item;
    QString description;
    std::optional<int> prodType; // none when the catalogue holds no number
    QString prodTypeName;
    std::optional<Currency> price; // none when the catalogue has no price, or one that is no amount
    // The catalogue holds a price for the part that is no amount (a text
    // such as "12,5"): it is refused, never listed as no price. Why, in
    // words.
    QString priceError;
    bool configurable = false;

    bool priceUnreadable() const { return !priceError.isEmpty(); }
};

class PriceList
{
public:
    // Reads the list for the parts of the text search's rows, in their
    // order. False with the engine's message when a query fails.
    static bool read(Catalogue &db, const std::vector<PartQueries::Row> &searchRows, bool newPrices,
                     std::vector<PriceListRow> &rows, QString *error);

    // Whether some part's price cannot be read: the list then has a status
    // column after the others, "unreadable" for such a part, empty for the
    // rest.
    static bool hasUnreadablePrices(const std::vector<PriceListRow> &rows);
    static const QString kPriceUnreadable;

    // The list as CSV (RFC 4180): a header row, then one record per part,
    // fields quoted where they hold a comma, a quote or a line break, records
    // ending in CR LF. Text cells are written so that no spreadsheet runs
    // them (csvText); the product type and the price stay numbers.
    static void writeCsv(QTextStream &out, const std::vector<PriceListRow> &rows);
    // One CSV field, quoted when it must be.
    static QString csvField(const QString &text);
    // One text cell: without NUL characters, and one that would begin like a
    // formula (=, +, -, @, tab, carriage return) quoted with a leading
    // apostrophe, as OWASP recommends for CSV export.
    static QString csvText(const QString &text);

    // The list as text: one tab-separated line per part.
    static void writeText(QTextStream &out, const std::vector<PriceListRow> &rows);

    // The header; with the status column when withStatus.
    static QStringList header(bool withStatus = false);
};
