/*
 * Implements the part command: parse keeps the single trimmed part number, and run looks it up and
 * then prints either a configurable part's wizard options or a simple part's type line and
 * details. Each failing lookup kind maps to its own CliError; only a damaged catalogue exits with
 * Unreadable, and every other failure exits with NotBuilt. A simple part's JSON starts from the
 * object that partOptionsJson gives for an empty options result, and the fields are then
 * overwritten. makePartCommand hands out a fresh instance each time, so m_item belongs to one run.
 */
#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "cli/PartOptions.h"
#include "search/PartLookup.h"

namespace {

// qelt part ITEM: what the order button gives for a part: a simple part's
// price text, or a configurable part's wizard steps and options.
class PartCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("part"); }

    QList<Help> help() const override
    {
        return {
            {QStringLiteral("part ITEM"), {QStringLiteral("what ordering ITEM gives; a configurable part's options")}}};
    }

    QString parse(const CommandLine &line, CliSettings &) override
    {
        // Rejects no argument, several arguments, and one that is only blanks (for example part "
        // ").
        if (line.arguments.size() != 1 || line.arguments.first().trimmed().isEmpty())
            return QStringLiteral("part takes one part number");
        m_item = line.arguments.first().trimmed();
        return QString();
    }

    int run(CliStreams &io, const CliSettings &settings, Catalogue &db) override
    {
        // The lookup kind decides the path, and listPartOptions is asked only for a configurable
        // part. Both calls get the same newPrices setting.
        const PartLookup part = PartLookup::find(db, m_item, settings.newPrices);
        switch (part.kind) {
        case PartLookup::Kind::Configurable: {
            const PartOptionsResult p = listPartOptions(db, m_item, settings.newPrices);
            // A failed options listing reports an unreadable price apart from any other unusable
            // part, and both exit with NotBuilt.
            if (!p.ok)
                return io.fail(p.priceUnreadable ? CliError::UnreadablePrice : CliError::UnusablePart, p.error,
                               NotBuilt);
            if (settings.json)
                io.out << jsonText(QJsonDocument(partOptionsJson(p, settings.newPrices))) << "\n";
            else
                io.out << partOptionsText(p);
            return Ok;
        }
        case PartLookup::Kind::Missing:
            return io.fail(CliError::UnknownPart, QStringLiteral("no part %1 in the catalogue").arg(m_item), NotBuilt);
        // A damaged catalogue is the only case that exits with Unreadable instead of NotBuilt.
        case PartLookup::Kind::Unreadable: return io.fail(CliError::DamagedCatalogue, part.error, Unreadable);
        case PartLookup::Kind::PriceUnreadable: return io.fail(CliError::UnreadablePrice, part.error, NotBuilt);
        case PartLookup::Kind::Priced:
        // Priced and discontinued parts leave the switch and are printed below.
        case PartLookup::Kind::Discontinued: break;
        }
        // The texts that the window's output pane would show.
        const QString text =
            (part.typeLine.isEmpty() ? QString() : part.typeLine + QStringLiteral("\r\n")) + part.details;
        if (settings.json) {
            const bool discontinued = part.kind == PartLookup::Kind::Discontinued;
            // The empty options result gives the base object for a simple part, and the keys set
            // below then override or add to it.
            QJsonObject j = partOptionsJson(PartOptionsResult{}, settings.newPrices);
            // Discontinued wins over the price. A part that is still sold shows "ok" with a price
            // or "no-price" without one.
            j.insert(QStringLiteral("status"), discontinued ? QStringLiteral("discontinued")
                                               : part.price ? QStringLiteral("ok")
                                                            : QStringLiteral("no-price"));
            j.insert(QStringLiteral("item"), m_item);
            j.insert(QStringLiteral("configurable"), false);
            j.insert(QStringLiteral("description"), part.description);
            // Both price fields are JSON null without a price. The first holds four plain decimals
            // (for example 12.5000) and the second holds the dollar text ($12.50).
            j.insert(QStringLiteral("price"), part.price ? QJsonValue(part.price->toPlainString()) : QJsonValue());
            j.insert(QStringLiteral("price_text"),
                     part.price ? QJsonValue(part.price->toDollarString()) : QJsonValue());
            j.insert(QStringLiteral("text"), text);
            io.out << jsonText(QJsonDocument(j)) << "\n";
        } else {
            QString shown = text;
            // Terminal text gets plain newlines, while the JSON "text" field keeps the CRLF.
            shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            io.out << shown;
        }
        return Ok;
    }

private:
    QString m_item;
};

} // namespace

std::unique_ptr<Command> makePartCommand()
{
    return std::make_unique<PartCommand>();
}
