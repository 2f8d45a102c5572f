/*
 * Provides the list command. run collects every part that the text search returns for an empty
 * text within the ticked product types. It reads their prices through PriceList, from the new or
 * current column, and writes them as CSV, JSON or text. A failed search, or a failed price read
 * for the whole list, ends the command before any output. A single part whose price cannot be read
 * is still listed, then reported on standard error, and it fails the exit status.
 */
#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "cli/PriceList.h"
#include "search/PartSearch.h"

#include <QJsonArray>
#include <vector>

namespace {

// qelt list [--csv] [--new-prices]: the price list, every part that the
// text search finds with no text, for a spreadsheet or another system.
class ListCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("list"); }

    QList<Help> help() const override
    {
        return {{QStringLiteral("list [--csv]"),
                 {QStringLiteral("every part the text search finds: part number,"),
                  QStringLiteral("description, product type and its name, price,"),
                  QStringLiteral("configurable; --csv: CSV (RFC 4180, UTF-8)"), QStringLiteral("with a header row")}}};
    }

    QList<QCommandLineOption> options() const override { return {QCommandLineOption(QStringLiteral("csv"))}; }

    QString parse(const CommandLine &line, CliSettings &settings) override
    {
        // Positional arguments are refused; the command takes only flags.
        if (!line.arguments.isEmpty())
            return QStringLiteral("list takes only --csv and --new-prices");
        m_csv = line.isSet(QStringLiteral("csv"));
        // CSV and JSON are both whole output formats, so asking for both is a usage error rather
        // than one silently winning.
        if (m_csv && settings.json)
            return QStringLiteral("list writes CSV (--csv) or JSON (--json), not both");
        return QString();
    }

    int run(CliStreams &io, const CliSettings &settings, Catalogue &db) override
    {
        std::vector<PartQueries::Row> found;
        // The empty text with the ticked types is what gives every part; the callback stores each
        // row it is given and returns true.
        const FinderResult result =
            PartSearch::run(db, TickedTypes::ofTypes(settings.types), QString(), [&found](const PartQueries::Row &r) {
                found.push_back(r);
                return true;
            });
        // A damaged catalogue is handed to finderFailure; any other failed search is reported as
        // NotFound with exit status NotBuilt.
        if (result.status == FinderStatus::Unreadable)
            return finderFailure(io, result, QString());
        if (result.failed())
            return io.fail(CliError::NotFound, PartSearch::statusText(result), NotBuilt);
        std::vector<PriceListRow> rows;
        QString error;
        if (!PriceList::read(db, found, settings.newPrices, rows, &error)) {
            // The read's error is judged again through FinderResult::queryFailed to tell a damaged
            // catalogue from other failures, which chooses both the error kind and the exit
            // status.
            const bool unreadable = FinderResult::queryFailed(db, error).status == FinderStatus::Unreadable;
            return io.fail(unreadable ? CliError::DamagedCatalogue : CliError::NotFound, error,
                           unreadable ? Unreadable : NotBuilt);
        }
        if (m_csv) {
            PriceList::writeCsv(io.out, rows);
        } else if (settings.json) {
            QJsonArray a;
            for (const PriceListRow &r : rows) {
                QJsonObject p = schemaObject();
                p.insert(QStringLiteral("item"), r.item);
                p.insert(QStringLiteral("description"), r.description);
                // A missing type or price is written as JSON null; status is filled in only for a
                // row whose price cannot be read.
                p.insert(QStringLiteral("type"), r.prodType ? QJsonValue(*r.prodType) : QJsonValue());
                p.insert(QStringLiteral("type_name"), r.prodTypeName);
                p.insert(QStringLiteral("price"), r.price ? QJsonValue(r.price->toPlainString()) : QJsonValue());
                p.insert(QStringLiteral("configurable"), r.configurable);
                p.insert(QStringLiteral("status"),
                         r.priceUnreadable() ? QJsonValue(PriceList::kPriceUnreadable) : QJsonValue());
                a.append(p);
            }
            io.out << jsonText(QJsonDocument(a)) << "\n";
        } else {
            PriceList::writeText(io.out, rows);
        }
        // A price that cannot be read is said, part by part, and fails the
        // list.
        bool unreadable = false;
        for (const PriceListRow &r : rows) {
            if (r.priceUnreadable()) {
                // These reports come after the whole list has been written, so standard output
                // keeps every row even when some prices fail.
                io.err << "qelt: " << r.priceError << "\n";
                unreadable = true;
            }
        }
        return unreadable ? NotBuilt : Ok;
    }

private:
    // Whether --csv was given; set by parse and read by run.
    bool m_csv = false;
};

} // namespace

std::unique_ptr<Command> makeListCommand()
{
    return std::make_unique<ListCommand>();
}
