#include "cli/BatchLines.h"
#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "cli/OrderLine.h"
#include "wizard/CodeCheck.h"

#include <QJsonArray>
#include <algorithm>

namespace {

QString indentLines(const QStringList &lines)
{
    QString out;
    for (const QString &l : lines) {
        QString shown = l;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n    "));
        out += QStringLiteral("    ") + shown + QLatin1Char('\n');
    }
    return out;
}

QString resultText(const CodeCheckResult &r)
{
    QString t;
    t += QStringLiteral("Item:       %1\n").arg(r.item);
    t += QStringLiteral("Entered:    %1\n").arg(r.entered);
    t += QStringLiteral("Status:     %1\n").arg(decipherStatusName(r.status));
    if (!r.detail.isEmpty())
        t += QStringLiteral("Why:        %1\n")
                 .arg(QString(r.detail).replace(QLatin1String("\r\n"), QLatin1String(" / ")));
    if (!r.code.isEmpty()) {
        t += QStringLiteral("Code:       %1\n").arg(r.code);
        t += QStringLiteral("Suffix:     %1%2\n")
                 .arg(r.suffix, r.same ? QString() : QStringLiteral(" (differs from the code entered)"));
        if (r.priced)
            t += QStringLiteral("Price:      %1 (%2)\n").arg(r.priceText, r.price.toPlainString());
        else
            t += QStringLiteral("Price:      none in the catalogue\n");
    }
    if (!r.reasons.isEmpty())
        t += QStringLiteral("Reasons:\n") + indentLines(r.reasons);
    if (!r.lines.isEmpty())
        t += QStringLiteral("Lines:\n") + indentLines(r.lines);
    if (!r.notes.isEmpty())
        t += QStringLiteral("Notes:\n") + indentLines(r.notes);
    if (!r.messages.isEmpty())
        t += QStringLiteral("Messages:\n") + indentLines(r.messages);
    return t;
}

// qelt decipher CODE | ITEM SUFFIX | --batch [FILE|-]: reads order codes
// back into the wizard's choices, rebuilds and prices them.
class DecipherCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("decipher"); }

    QList<Help> help() const override
    {
        return {{QStringLiteral("decipher CODE"),
                 {QStringLiteral("read a whole order code back (the part is taken from it)")}},
                {QStringLiteral("decipher ITEM SUFFIX"),
                 {QStringLiteral("read an order code back, rebuild it and price it")}},
                {QStringLiteral("decipher --batch [FILE|-]"),
                 {QStringLiteral("one \"CODE\" or \"ITEM SUFFIX\" per line; one result per line,"),
                  QStringLiteral("blank lines included, each with its line number and input")}}};
    }

    QList<QCommandLineOption> options() const override { return {QCommandLineOption(QStringLiteral("batch"))}; }

    QString parse(const CommandLine &line, CliSettings &) override
    {
        QString misuse = QStringLiteral("decipher takes CODE, ITEM SUFFIX, or --batch [FILE|-]");
        m_batch = line.isSet(QStringLiteral("batch"));
        m_arguments = line.arguments;
        if (m_batch ? m_arguments.size() > 1 : (m_arguments.isEmpty() || m_arguments.size() > 2))
            return misuse;
        if (!m_batch && std::any_of(m_arguments.cbegin(), m_arguments.cend(), [](const QString &a) {
                return a.trimmed().isEmpty();
            }))
            return QStringLiteral("decipher needs an order code, or a part number and a suffix");
        return QString();
    }

    int run(CliStreams &io, const CliSettings &settings, Catalogue &db) override
    {
        if (m_batch)
            return batch(io, settings, db, m_arguments.value(0, QStringLiteral("-")));
        const CodeCheckResult r = m_arguments.size() == 1
                                      ? decipherWholeCode(db, m_arguments.at(0), settings.newPrices)
                                      : decipherCode(db, m_arguments.at(0), m_arguments.at(1), settings.newPrices);
        if (settings.json)
            io.out << jsonText(QJsonDocument(decipherJson(r, settings.newPrices, Source{}))) << "\n";
        else
            io.out << resultText(r);
        return r.status == DecipherStatus::Ok ? Ok : NotBuilt;
    }

private:
    static int batch(CliStreams &io, const CliSettings &settings, Catalogue &db, const QString &file)
    {
        bool allOk = true;
        const int status = forEachBatchLine(io, file, [&](const BatchLineReader::Line &line) {
            const BatchRequest request = parseBatchLine(line);
            CodeCheckResult r;
            if (request.blank) {
                // Answered too: a caller waits for one result per line.
                r.status = DecipherStatus::Blank;
            } else if (!request.error.isEmpty()) {
                r.item = request.item;
                r.status = DecipherStatus::Error;
                r.detail = request.error;
            } else if (!request.wholeCode.isEmpty()) {
                r = decipherWholeCode(db, request.wholeCode, settings.newPrices);
            } else {
                r = decipherCode(db, request.item, request.suffix, settings.newPrices);
            }
            // A blank line asks nothing and fails nothing.
            allOk = allOk && (r.status == DecipherStatus::Ok || r.status == DecipherStatus::Blank);
            const Source source{line.number, line.text};
            if (settings.json)
                io.out << jsonText(QJsonDocument(decipherJson(r, settings.newPrices, source))) << "\n";
            else
                io.out << decipherTextLine(r, source) << "\n";
        });
        if (status != Ok)
            return status;
        return allOk ? Ok : NotBuilt;
    }

    bool m_batch = false;
    QStringList m_arguments;
};

} // namespace

std::unique_ptr<Command> makeDecipherCommand()
{
    return std::make_unique<DecipherCommand>();
}
