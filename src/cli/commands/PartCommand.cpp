#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "cli/PartOptions.h"
#include "finder/PartLookup.h"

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

    QString parse(const QStringList &arguments, CliSettings &) override
    {
        if (arguments.size() != 1)
            return QStringLiteral("part takes one part number");
        m_item = arguments.first();
        return QString();
    }

    int run(CliStreams &io, const CliSettings &settings, Catalogue &db) override
    {
        const PartLookup part = PartLookup::find(db, m_item);
        switch (part.kind) {
        case PartLookup::Kind::Configurable: {
            const PartOptionsResult p = listPartOptions(db, m_item, settings.newPrices);
            if (settings.json)
                io.out << jsonText(QJsonDocument(partOptionsJson(p))) << "\n";
            else
                io.out << partOptionsText(p);
            return p.ok ? Ok : NotBuilt;
        }
        case PartLookup::Kind::Missing: io.err << "qelt: no part " << m_item << " in the catalogue\n"; return NotBuilt;
        case PartLookup::Kind::Unreadable: io.err << "qelt: " << part.error << "\n"; return Unreadable;
        case PartLookup::Kind::PriceUnreadable: io.err << "qelt: " << part.error << "\n"; return NotBuilt;
        case PartLookup::Kind::Priced:
        case PartLookup::Kind::Discontinued: break;
        }
        // The texts that the window's output pane would show.
        const QString text =
            (part.typeLine.isEmpty() ? QString() : part.typeLine + QStringLiteral("\r\n")) + part.details;
        if (settings.json) {
            QJsonObject j;
            j.insert(QStringLiteral("item"), m_item);
            j.insert(QStringLiteral("configurable"), false);
            j.insert(QStringLiteral("text"), text);
            io.out << jsonText(QJsonDocument(j)) << "\n";
        } else {
            QString shown = text;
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
