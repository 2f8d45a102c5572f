#pragma once

#include "cli/BatchLines.h"
#include "wizard/CodeCheck.h"

#include <QJsonObject>
#include <QString>
#include <functional>

class Catalogue;
struct CliStreams;
struct CliSettings;
struct CommandLine;

// An order code read back as the tool answers it: a part number that the
// catalogue does not hold is said as such ("unknown-part"), a simple part
// (one without wizard rows) is priced from its own row, a configurable
// part's code is read back through the wizard (checkOrderCode).
//
// A simple part's order code is its part number alone: that gives "ok"
// with its price; with a suffix after it the status is "no-wizard", still
// with the part's code and price.
CodeCheckResult decipherCode(Catalogue &db, const QString &item, const QString &suffix, bool newPrices);

// The same for a whole order code: a simple part's number, or a
// configurable part's number, separator and suffix.
CodeCheckResult decipherWholeCode(Catalogue &db, const QString &code, bool newPrices);

// Where a result came from: the batch line's number and its text as read
// (none for a code given on the command line).
struct Source
{
    int line = 0;
    QString input;
};

// The price columns that a code is priced in (false: the current prices
// P_Sell and AddPrice, true: the new ones); the first gives the result.
using PriceColumnList = QList<bool>;
QString priceColumnName(bool newPrices);

// Reads the option --prices (current, new or both, comma-separated, each
// once; the first gives the result); without it, the column of
// --new-prices. Empty when it fits, else what the usage error says.
QString readPriceColumns(const CommandLine &line, const CliSettings &settings, PriceColumnList &columns);

// A code's price in one price column.
struct ColumnPrice
{
    bool newPrices = false;
    DecipherStatus status = DecipherStatus::Error;
    std::optional<Currency> price;
    QString priceText;
};

// A code read back: the result in the first column, the prices in each.
struct Answer
{
    CodeCheckResult result;
    QList<ColumnPrice> prices;
};

// Reads a code back in every column asked (read: the reading for one
// column).
Answer answerIn(const PriceColumnList &columns, const std::function<CodeCheckResult(bool newPrices)> &read);
// A result that was not read back (a blank or malformed line), in every
// column asked.
Answer answerOf(const CodeCheckResult &r, const PriceColumnList &columns);
// The answer to a blank line (status "blank": a caller waits for one
// result per line), or to a line that is no request (`error`).
Answer answerOfUnreadLine(bool blank, const QString &error, const QString &item, const QString &entered,
                          const PriceColumnList &columns);

// A result of decipher as JSON: every key always there (null when empty).
QJsonObject decipherJson(const Answer &a, const Source &source);

// A result as one tab-separated line: status, part number, suffix entered,
// code, price, why (or "same"), line number, input.
QString decipherTextLine(const CodeCheckResult &r, const Source &source);

// Reads the lines of FILE ("-": standard input) and hands each on as it is
// read; writes the output of each at once. Ok, or the exit status when the
// file cannot be read (said) or the output cannot be written.
int forEachBatchLine(CliStreams &io, const QString &file,
                     const std::function<void(const BatchLineReader::Line &)> &each);
