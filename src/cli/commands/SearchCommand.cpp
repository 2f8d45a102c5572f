#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "search/PartSearch.h"

namespace {

// qelt search [TEXT]: the text search's list, as the window lists it.
class SearchCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("search"); }

    QList<Help> help() const override
    {
        return {{QStringLiteral("search [TEXT]"), {QStringLiteral("parts whose number or description holds TEXT")}}};
    }

    // A text that begins with a dash follows "--".
    QString parse(const CommandLine &line, CliSettings &) override
    {
        if (line.arguments.size() > 1)
            return QStringLiteral("search takes one text (quote it)");
        m_text = line.arguments.value(0);
        return QString();
    }

    int run(CliStreams &io, const CliSettings &settings, Catalogue &db) override
    {
        const TickedTypes types = TickedTypes::ofTypes(settings.types);
        if (types.none()) {
            io.err << PartSearch::statusText({FinderStatus::NoProductType, QString()}) << "\n";
            return NotBuilt;
        }
        // The rows are written as they come: a one-off search reads no more
        // than its query does.
        int rows = 0;
        if (settings.json)
            io.out << '[';
        const FinderResult result = PartSearch::run(db, types, m_text, [&](const PartQueries::Row &r) {
            if (settings.json)
                io.out << (rows > 0 ? "," : "") << jsonText(QJsonDocument(partObject(r))).trimmed();
            else
                io.out << partTextLine(r) << '\n';
            ++rows;
            return true;
        });
        if (settings.json)
            io.out << "]\n";
        // Nothing found is no failure.
        if (result.failed())
            return finderFailure(io, result, PartSearch::statusText(result));
        return Ok;
    }

private:
    QString m_text;
};

} // namespace

std::unique_ptr<Command> makeSearchCommand()
{
    return std::make_unique<SearchCommand>();
}
