/*
 * Provides the check command. parse keeps the trimmed part names and the code budget, and run must
 * come after it because it reads both back. run passes them to CatalogueCheck::run with two
 * callbacks, one for progress and one that gathers coverage. It then writes each finding, then
 * each part's coverage, then a summary, either as text lines or as one JSON array. The exit status
 * is NotBuilt when any finding is an error; warnings alone leave it Ok.
 */
#include "check/CatalogueCheck.h"
#include "cli/CliOutput.h"
#include "cli/Command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <unistd.h>

namespace {

// qelt check [ITEM...]: what in the catalogue (or in the parts named) would
// break the wizard or mislead a customer, one finding per line.
class CheckCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("check"); }

    QList<Help> help() const override
    {
        return {{QStringLiteral("check [--budget N] [ITEM...]"),
                 {QStringLiteral("examine the catalogue (or the parts named) for data that"),
                  QStringLiteral("would break or mislead; one finding per line; every order"),
                  QStringLiteral("code of a part with at most N (100000) is built and read back")}}};
    }

    QList<QCommandLineOption> options() const override
    {
        return {QCommandLineOption(QStringLiteral("budget"), QString(), QStringLiteral("N"))};
    }

    QString parse(const CommandLine &line, CliSettings &) override
    {
        m_items.clear();
        for (const QString &a : line.arguments)
            m_items.append(a.trimmed());
        // Starts from the default budget of CatalogueCheck::Options, so --budget only overrides
        // it; parse resets both fields on each call.
        m_budget = CatalogueCheck::Options().budget;
        if (line.isSet(QStringLiteral("budget"))) {
            bool ok = false;
            // toInt leaves ok false for anything that is not a whole number, such as "10k" or
            // "1.5"; zero and negatives are refused next, so a budget that passes is at least 1.
            m_budget = line.value(QStringLiteral("budget")).trimmed().toInt(&ok);
            if (!ok || m_budget < 1)
                return QStringLiteral("--budget takes a whole number of codes, at least 1");
        }
        return QString();
    }

    int run(CliStreams &io, const CliSettings &settings, Catalogue &db) override
    {
        CatalogueCheck::Options options;
        options.items = m_items;
        options.budget = m_budget;
        // Progress only where a person watches.
        const bool interactive = isatty(fileno(stderr)) != 0;
        if (interactive)
            options.progress = [&io](int done, int total) {
                // Reports only every 50th part and the last one; the carriage return rewrites the
                // same line, and only the final report ends it with a newline. Example: with 120
                // parts it reports at 50, 100 and 120.
                if (done == total || done % 50 == 0) {
                    io.err << "\rchecked " << done << " of " << total << " parts" << (done == total ? "\n" : "");
                    io.err.flush();
                }
            };
        QList<CatalogueCheck::Coverage> coverage;
        // Coverage entries are gathered while the check runs and written only after every finding,
        // so findings always come first in the output.
        options.coverage = [&coverage](const CatalogueCheck::Coverage &c) { coverage.append(c); };
        const QList<CatalogueCheck::Finding> findings = CatalogueCheck::run(db, options);
        int errors = 0;
        int warnings = 0;
        QJsonArray array;
        for (const CatalogueCheck::Finding &f : findings) {
            (f.severity == CatalogueCheck::Severity::Error ? errors : warnings) += 1;
            if (settings.json) {
                QJsonObject j = schemaObject();
                j.insert(QStringLiteral("item"), f.item);
                j.insert(QStringLiteral("severity"), CatalogueCheck::severityName(f.severity));
                j.insert(QStringLiteral("code"), f.code);
                j.insert(QStringLiteral("message"), f.message);
                // An absent SWRec or position is written as JSON null, so every finding object
                // carries the same keys.
                j.insert(QStringLiteral("swrec"), f.swrec ? QJsonValue(*f.swrec) : QJsonValue());
                j.insert(QStringLiteral("position"), f.position ? QJsonValue(*f.position) : QJsonValue());
                array.append(j);
            } else {
                // A finding with an empty item is about the catalogue as a whole.
                const QString item = f.item.isEmpty() ? QStringLiteral("(catalogue)") : f.item;
                io.out << item << ": " << CatalogueCheck::severityName(f.severity) << ": " << f.message;
                if (f.swrec)
                    io.out << " [SWRec " << *f.swrec << "]";
                io.out << "\n";
            }
        }
        // What the round trip covered: per part (JSON), and in all.
        qint64 tried = 0;
        qint64 total = 0;
        for (const CatalogueCheck::Coverage &c : std::as_const(coverage)) {
            tried += c.tried;
            // Capping after each addition keeps the running total at most kManyCodes; once it
            // reaches the cap it stays there, and coverageText then says "more than".
            total = std::min(total + c.total, kManyCodes);
            if (settings.json) {
                QJsonObject j = infoObject(c.item, QStringLiteral("coverage"), coverageText(c.tried, c.total));
                j.insert(QStringLiteral("tried"), c.tried);
                j.insert(QStringLiteral("total"), c.total);
                array.append(j);
            }
        }
        const QString summary =
            QStringLiteral("%1 error(s), %2 warning(s); %3").arg(errors).arg(warnings).arg(coverageText(tried, total));
        if (settings.json) {
            QJsonObject j = infoObject(QString(), QStringLiteral("summary"), summary);
            j.insert(QStringLiteral("errors"), errors);
            j.insert(QStringLiteral("warnings"), warnings);
            j.insert(QStringLiteral("tried"), tried);
            j.insert(QStringLiteral("total"), total);
            array.append(j);
            io.out << jsonText(QJsonDocument(array)) << "\n";
        } else {
            io.out << "(summary): " << summary << "\n";
        }
        // Only errors fail the check; warnings are reported but still give Ok.
        return errors > 0 ? NotBuilt : Ok;
    }

private:
    // Totals beyond this are said as "more than".
    static constexpr qint64 kManyCodes = qint64{1} << 60;

    // Example: tried 500 with a total of kManyCodes or more gives "500 of more than
    // 1152921504606846976 combinations of choices tried, ...".
    static QString coverageText(qint64 tried, qint64 total)
    {
        return QStringLiteral("%1 of %2%3 combinations of choices tried, each code built is read back (both price "
                              "columns)")
            .arg(tried)
            .arg(total >= kManyCodes ? QStringLiteral("more than ") : QString())
            .arg(std::min(total, kManyCodes));
    }

    // An entry of the output that is no finding: its severity is "info".
    static QJsonObject infoObject(const QString &item, const QString &code, const QString &message)
    {
        // Has the same keys as a finding's object, with null SWRec and position, so a reader of
        // the JSON can treat every entry alike.
        QJsonObject j = schemaObject();
        j.insert(QStringLiteral("item"), item);
        j.insert(QStringLiteral("severity"), QStringLiteral("info"));
        j.insert(QStringLiteral("code"), code);
        j.insert(QStringLiteral("message"), message);
        j.insert(QStringLiteral("swrec"), QJsonValue());
        j.insert(QStringLiteral("position"), QJsonValue());
        return j;
    }

    // The part numbers given on the command line, each trimmed, as parse read them.
    QStringList m_items;
    int m_budget = 0;
};

} // namespace

// The factory through which this command is made; the class itself stays in the anonymous
// namespace.
std::unique_ptr<Command> makeCheckCommand()
{
    return std::make_unique<CheckCommand>();
}
