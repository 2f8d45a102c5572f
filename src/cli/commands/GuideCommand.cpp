#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "common/TextFields.h"
#include "common/VbConvert.h"
#include "search/GuideQueries.h"

#include <QJsonArray>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// qelt guide [IN [FUN [OUT]]]: the selection guide's lists, step by step,
// as the window lists them. Each group code given picks the line of its
// list whose code it is, as a click would.
class GuideCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("guide"); }

    QList<Help> help() const override
    {
        return {{QStringLiteral("guide [IN [FUN [OUT]]]"),
                 {QStringLiteral("the selection guide: inputs; functions of input IN;"),
                  QStringLiteral("outputs; products")}}};
    }

    QString parse(const CommandLine &line, CliSettings &) override
    {
        if (line.arguments.size() > 3)
            return QStringLiteral("guide takes at most three group codes");
        m_codes = line.arguments;
        return QString();
    }

    int run(CliStreams &io, const CliSettings &settings, Catalogue &db) override
    {
        // Straight from the catalogue's queries (no classification in memory).
        const GuideQueries guide(db, TickedTypes::ofTypes(settings.types));
        std::vector<GuideQueries::Group> groups;
        std::vector<PartQueries::Row> parts;
        const auto group = [&groups](const GuideQueries::Group &g) {
            groups.push_back(g);
            return true;
        };
        FinderResult result = guide.inputs(group);
        GuideQueries::Step step = GuideQueries::Step::Inputs;
        std::array<QString, 3> chosen;
        // A step that found the catalogue damaged ends the walk: the damage is
        // reported, not the codes that follow it.
        for (qsizetype i = 0; i < m_codes.size() && result.status != FinderStatus::Unreadable; ++i) {
            const QString wanted = m_codes.at(i).trimmed();
            const auto found = std::find_if(groups.cbegin(), groups.cend(),
                                            [&wanted](const GuideQueries::Group &g) { return listedKey(g) == wanted; });
            if (found == groups.cend()) {
                static const char *names[] = {"input", "function", "output"};
                return usageError(
                    io, QStringLiteral("no %1 group %2 in this list").arg(QLatin1String(names[i]), m_codes.at(i)));
            }
            chosen[size_t(i)] = listedKey(*found);
            groups.clear();
            result = {FinderStatus::NothingFound, QString()};
            // A code that is no number lists nothing, as in the window.
            const bool numeric = Vb::IsNumeric(chosen[size_t(i)]);
            switch (i) {
            case 0:
                step = GuideQueries::Step::Functions;
                if (numeric)
                    result = guide.functions(chosen[0], group);
                break;
            case 1:
                step = GuideQueries::Step::Outputs;
                if (numeric)
                    result = guide.outputs(chosen[0], chosen[1], group);
                break;
            default:
                step = GuideQueries::Step::Products;
                if (numeric)
                    result = guide.products(chosen[0], chosen[1], chosen[2], [&parts](const PartQueries::Row &r) {
                        parts.push_back(r);
                        return true;
                    });
                break;
            }
        }
        if (result.status == FinderStatus::Unreadable)
            return finderFailure(io, result, GuideQueries::statusText(step, result));
        if (result.failed())
            io.err << GuideQueries::statusText(step, result) << "\n";
        if (step == GuideQueries::Step::Products)
            writeParts(io.out, settings.json, parts);
        else
            writeGroups(io.out, settings.json, groups);
        return result.failed() ? NotBuilt : Ok;
    }

private:
    // The code that a group's line carries, as a click on it reads it.
    static QString listedKey(const GuideQueries::Group &g) { return TextFields::trimTrailingBlanks(g.key); }

    static void writeGroups(QTextStream &out, bool json, const std::vector<GuideQueries::Group> &groups)
    {
        if (!json) {
            for (const GuideQueries::Group &g : groups)
                out << GuideQueries::line(g) << "\n";
            return;
        }
        QJsonArray a;
        for (const GuideQueries::Group &g : groups) {
            QJsonObject o = schemaObject();
            o.insert(QStringLiteral("title"), TextFields::trimLeadingBlanks(g.title));
            o.insert(QStringLiteral("key"), listedKey(g));
            a.append(o);
        }
        out << jsonText(QJsonDocument(a)) << "\n";
    }

    // The products: text lines as the list holds them, JSON with the
    // descriptions whole (the list cuts them).
    static void writeParts(QTextStream &out, bool json, const std::vector<PartQueries::Row> &parts)
    {
        if (!json) {
            for (const PartQueries::Row &r : parts)
                out << partTextLine(r) << "\n";
            return;
        }
        QJsonArray a;
        for (const PartQueries::Row &r : parts)
            a.append(partObject(r));
        out << jsonText(QJsonDocument(a)) << "\n";
    }

    QStringList m_codes;
};

} // namespace

std::unique_ptr<Command> makeGuideCommand()
{
    return std::make_unique<GuideCommand>();
}
