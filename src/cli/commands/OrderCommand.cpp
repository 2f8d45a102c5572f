/*
 * Provides the order command. Each line of a file or standard input is split by parseOrderLine
 * into a whole order code and an optional quantity. The code is deciphered as decipher does, and
 * its price is multiplied by the quantity into a line total, with an overflow check. Every line is
 * written as soon as it is answered, and a summary follows with the counted lines, the lines that
 * came out Ok, and the order total. The total is shown only when every non-blank line is Ok. Blank
 * lines are echoed but neither counted nor priced.
 */
#include "cli/BatchLines.h"
#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "cli/OrderLine.h"

#include <QRegularExpression>

namespace {

// The most of one part that a line can order.
constexpr int64_t kMaxQuantity = 1'000'000;

// One line of an order: "CODE [QUANTITY]", or why it is none.
struct OrderRequest
{
    QString code;
    int64_t quantity = 1;
    QString error;
    bool blank = false;
};

// Uses splitBatchLine for blank lines and split errors, then accepts one or two fields: the first
// is the code and the second a quantity from 1 to kMaxQuantity. Example: "X 3" gives quantity 3
// and "X" gives 1, while "X 0", "X 2.5" or "X 1 2" give an error naming the line number.
OrderRequest parseOrderLine(const BatchLineReader::Line &line)
{
    OrderRequest r;
    const BatchLineFields split = splitBatchLine(line);
    r.blank = split.blank;
    r.error = split.error;
    if (r.blank || !r.error.isEmpty())
        return r;
    const QStringList &fields = split.fields;
    // The code is taken before the field checks, so an answer to a faulty line can still show the
    // code it holds.
    r.code = fields.at(0);
    if (fields.size() > 2) {
        r.error = QStringLiteral("line %1: expected \"CODE\" or \"CODE QUANTITY\"").arg(line.number);
        return r;
    }
    if (fields.size() == 2) {
        bool ok = false;
        const qlonglong n = fields.at(1).toLongLong(&ok);
        if (!ok || n < 1 || n > kMaxQuantity) {
            r.error = QStringLiteral("line %1: the quantity \"%2\" is no whole number from 1 to %3")
                          .arg(line.number)
                          .arg(fields.at(1))
                          .arg(kMaxQuantity);
            return r;
        }
        r.quantity = n;
    }
    return r;
}

// qelt order FILE|-: a whole order, one "CODE [QUANTITY]" per line; each
// line answered as decipher answers it, with its quantity and line total,
// then the order's summary.
class OrderCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("order"); }

    QList<Help> help() const override
    {
        return {{QStringLiteral("order FILE|-"),
                 {QStringLiteral("one \"CODE [QUANTITY]\" per line (simple parts too); each line"),
                  QStringLiteral("answered as decipher does, with quantity and line total;"),
                  QStringLiteral("then a summary: lines, lines ok, the total when all are ok;"),
                  QStringLiteral("--prices COLUMNS as for decipher")}}};
    }

    QList<QCommandLineOption> options() const override
    {
        return {QCommandLineOption(QStringLiteral("prices"), QString(), QStringLiteral("COLUMNS"))};
    }

    QString parse(const CommandLine &line, CliSettings &settings) override
    {
        if (QString wrong = readPriceColumns(line, settings, m_columns); !wrong.isEmpty())
            return wrong;
        if (line.arguments.size() != 1)
            return QStringLiteral("order takes one file (or - for standard input)");
        m_file = line.arguments.first();
        return QString();
    }

    int run(CliStreams &io, const CliSettings &settings, Catalogue &db) override
    {
        int lines = 0, linesOk = 0;
        // The total starts at zero and becomes nullopt, and stays so, as soon as a counted line
        // has no line total or an addition overflows.
        std::optional<Currency> total = Currency();
        const int status = forEachBatchLine(io, m_file, [&](const BatchLineReader::Line &line) {
            const OrderRequest request = parseOrderLine(line);
            Answer a;
            if (request.blank || !request.error.isEmpty()) {
                a = answerOfUnreadLine(request.blank, request.error, QString(), request.code, m_columns);
            } else {
                a = answerIn(m_columns, [&](bool newPrices) { return decipherWholeCode(db, request.code, newPrices); });
            }
            CodeCheckResult &r = a.result;
            std::optional<Currency> lineTotal;
            // Blank lines are written but not counted, so they neither fail the order nor add to
            // its total.
            if (!request.blank) {
                ++lines;
                if (r.status == DecipherStatus::Ok)
                    lineTotal = r.price.checkedMulInt(request.quantity);
                if (lineTotal) {
                    ++linesOk;
                } else if (r.status == DecipherStatus::Ok) {
                    r.status = DecipherStatus::Error;
                    r.detail = QStringLiteral("the line's total is too large to be written");
                }
                // A line that is not Ok leaves lineTotal empty, which also clears the order total
                // for good.
                total = total && lineTotal ? total->checkedAdd(*lineTotal) : std::nullopt;
            }
            const Source source{line.number, line.text};
            // A quantity is reported only for a line that parsed; blank and faulty lines leave it
            // empty, or null in JSON.
            const std::optional<int64_t> quantity =
                request.blank || !request.error.isEmpty() ? std::nullopt : std::optional<int64_t>(request.quantity);
            if (settings.json) {
                QJsonObject o = decipherJson(a, source);
                o.insert(QStringLiteral("type"), QStringLiteral("line"));
                o.insert(QStringLiteral("quantity"), quantity ? QJsonValue(qint64(*quantity)) : QJsonValue());
                o.insert(QStringLiteral("line_total"),
                         lineTotal ? QJsonValue(lineTotal->toPlainString()) : QJsonValue());
                io.out << jsonText(QJsonDocument(o)) << "\n";
            } else {
                // The text form appends two tab-separated columns, the quantity and the line
                // total, to decipher's line; each is empty when absent.
                io.out << decipherTextLine(r, source) << '\t' << (quantity ? QString::number(*quantity) : QString())
                       << '\t' << (lineTotal ? lineTotal->toPlainString() : QString()) << "\n";
            }
        });
        // A status other than Ok from forEachBatchLine itself is returned before any summary is
        // written.
        if (status != Ok)
            return status;
        const bool allOk = linesOk == lines;
        // A surviving total is shown only when every counted line was Ok; an order with no counted
        // lines counts as all Ok, with a total of zero.
        const std::optional<Currency> orderTotal = allOk ? total : std::nullopt;
        if (settings.json) {
            QJsonObject o = schemaObject();
            o.insert(QStringLiteral("type"), QStringLiteral("summary"));
            o.insert(QStringLiteral("status"), allOk ? QStringLiteral("ok") : QStringLiteral("not-ok"));
            o.insert(QStringLiteral("lines"), lines);
            o.insert(QStringLiteral("lines_ok"), linesOk);
            o.insert(QStringLiteral("total"), orderTotal ? QJsonValue(orderTotal->toPlainString()) : QJsonValue());
            // Names the first price column, the one that gives each line's result.
            o.insert(QStringLiteral("price_column"), priceColumnName(m_columns.first()));
            io.out << jsonText(QJsonDocument(o)) << "\n";
        } else {
            // The text summary is the word total, then the counted lines, the lines Ok and the
            // order total, tab-separated like the lines above it.
            io.out << "total\t" << lines << '\t' << linesOk << '\t'
                   << (orderTotal ? orderTotal->toPlainString() : QString()) << "\n";
        }
        return allOk ? Ok : NotBuilt;
    }

private:
    // The order file, or "-" for standard input; set by parse, together with the price columns.
    QString m_file;
    PriceColumnList m_columns;
};

} // namespace

std::unique_ptr<Command> makeOrderCommand()
{
    return std::make_unique<OrderCommand>();
}
