/*
 * Provides the decipher command, which reads an order code back, given whole or as a part number
 * plus a suffix, and rebuilds and prices it. parse reads the price columns and the arguments. run
 * either deciphers once through answerIn, which is given the columns, or hands a file to batch,
 * which answers every line, blank ones included. A single code is written as text by resultText
 * and batch lines by decipherTextLine; decipherJson gives the JSON in both cases. A result other
 * than Ok fails the exit status; in a batch, Blank results are allowed too.
 */
#include "cli/BatchLines.h"
#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "cli/OrderLine.h"
#include "wizard/CodeCheck.h"

#include <QJsonArray>
#include <algorithm>

namespace {

// Indents each entry by four spaces and also each line inside it: every CRLF becomes a newline
// plus the same indent, so "a\r\nb" prints as "    a\n    b\n".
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

// Builds the labelled, multi-line text of one answer. The fixed fields come first. Code, suffix
// and price appear only when a code was built, and one line per price column follows when more
// than one column was asked. The conflict and each list appear only when present.
QString resultText(const Answer &a)
{
    const CodeCheckResult &r = a.result;
    QString t;
    t += QStringLiteral("Item:       %1\n").arg(r.item);
    t += QStringLiteral("Entered:    %1\n").arg(r.entered);
    t += QStringLiteral("Status:     %1\n").arg(decipherStatusName(r.status));
    if (!r.detail.isEmpty())
        t += QStringLiteral("Why:        %1\n")
                 .arg(QString(r.detail).replace(QLatin1String("\r\n"), QLatin1String(" / ")));
    if (!r.code.isEmpty()) {
        t += QStringLiteral("Code:       %1\n").arg(r.code);
        // The suffix is flagged when r.same says it is not the code that was entered.
        t += QStringLiteral("Suffix:     %1%2\n")
                 .arg(r.suffix, r.same ? QString() : QStringLiteral(" (differs from the code entered)"));
        if (r.priced)
            t += QStringLiteral("Price:      %1 (%2)\n").arg(r.priceText, r.price.toPlainString());
        else
            t += QStringLiteral("Price:      none in the catalogue\n");
    }
    // Each price column asked, when more than one.
    for (qsizetype i = 0; a.prices.size() > 1 && i < a.prices.size(); ++i) {
        const ColumnPrice &p = a.prices.at(i);
        // A column with no price shows its decipher status in place of the price.
        t += QStringLiteral("Price (%1): %2\n")
                 .arg(priceColumnName(p.newPrices),
                      p.price ? QStringLiteral("%1 (%2)").arg(p.priceText, p.price->toPlainString())
                              : QStringLiteral("none (%1)").arg(decipherStatusName(p.status)));
    }
    if (r.conflict) {
        // Each side of the conflict is shown with its heading, text, position and characters; the
        // rule's kind, row and column follow.
        const auto option = [](const CodeCheckResult::Choice &c) {
            return QStringLiteral("%1 %2 (position %3: %4)").arg(c.heading, c.text).arg(c.position).arg(c.characters);
        };
        t += QStringLiteral("Conflict:   %1 with %2 (rule %3 %4,%5)\n")
                 .arg(option(r.conflict->first), option(r.conflict->second), r.conflict->kind)
                 .arg(r.conflict->row)
                 .arg(r.conflict->col);
    }
    if (!r.meanings.isEmpty()) {
        QStringList meanings;
        for (const CodeCheckResult::Meaning &m : r.meanings)
            meanings.append(
                QStringLiteral("%1: %2").arg(m.price ? m.price->toPlainString() : QStringLiteral("no price"), m.text));
        t += QStringLiteral("Meanings:\n") + indentLines(meanings);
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
                {QStringLiteral("decipher --prices COLUMNS ..."),
                 {QStringLiteral("price in the columns named: current, new or both"),
                  QStringLiteral("(\"current,new\"; the first gives the result)")}},
                {QStringLiteral("decipher --batch [FILE|-]"),
                 {QStringLiteral("one \"CODE\" or \"ITEM SUFFIX\" per line; one result per line,"),
                  QStringLiteral("blank lines included, each with its line number and input")}}};
    }

    QList<QCommandLineOption> options() const override
    {
        return {QCommandLineOption(QStringLiteral("batch")),
                QCommandLineOption(QStringLiteral("prices"), QString(), QStringLiteral("COLUMNS"))};
    }

    QString parse(const CommandLine &line, CliSettings &settings) override
    {
        // The price columns are read first, so a wrong --prices is reported ahead of any
        // argument-count error.
        if (QString wrong = readPriceColumns(line, settings, m_columns); !wrong.isEmpty())
            return wrong;
        QString misuse = QStringLiteral("decipher takes CODE, ITEM SUFFIX, or --batch [FILE|-]");
        m_batch = line.isSet(QStringLiteral("batch"));
        m_arguments = line.arguments;
        // With --batch at most one argument, the file, is allowed; without it, one (a whole code)
        // or two (part and suffix). Example: "decipher A B C" is refused here.
        if (m_batch ? m_arguments.size() > 1 : (m_arguments.isEmpty() || m_arguments.size() > 2))
            return misuse;
        // Blank arguments are refused only outside batch mode, where they would be asked as a code
        // or suffix.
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
        // The lambda deciphers for one price column, with its newPrices flag: one argument is a
        // whole code, two are a part number and a suffix.
        const Answer a = answerIn(m_columns, [&](bool newPrices) {
            return m_arguments.size() == 1 ? decipherWholeCode(db, m_arguments.at(0), newPrices)
                                           : decipherCode(db, m_arguments.at(0), m_arguments.at(1), newPrices);
        });
        const CodeCheckResult &r = a.result;
        if (settings.json)
            io.out << jsonText(QJsonDocument(decipherJson(a, Source{}))) << "\n";
        else
            io.out << resultText(a);
        return r.status == DecipherStatus::Ok ? Ok : NotBuilt;
    }

private:
    // Answers the lines of the file in turn and writes each result at once, with its line number
    // and text. Blank lines and lines that cannot be parsed also get an answer, built by
    // answerOfUnreadLine, so there is one result per input line.
    int batch(CliStreams &io, const CliSettings &settings, Catalogue &db, const QString &file) const
    {
        bool allOk = true;
        const int status = forEachBatchLine(io, file, [&](const BatchLineReader::Line &line) {
            const BatchRequest request = parseBatchLine(line);
            Answer a;
            // A blank or unparsable line is answered without deciphering anything against the
            // catalogue.
            if (request.blank || !request.error.isEmpty()) {
                a = answerOfUnreadLine(request.blank, request.error, request.item, QString(), m_columns);
            } else {
                a = answerIn(m_columns, [&](bool newPrices) {
                    return request.wholeCode.isEmpty() ? decipherCode(db, request.item, request.suffix, newPrices)
                                                       : decipherWholeCode(db, request.wholeCode, newPrices);
                });
            }
            const CodeCheckResult &r = a.result;
            // A blank line asks nothing and fails nothing.
            allOk = allOk && (r.status == DecipherStatus::Ok || r.status == DecipherStatus::Blank);
            const Source source{line.number, line.text};
            if (settings.json)
                io.out << jsonText(QJsonDocument(decipherJson(a, source))) << "\n";
            else
                io.out << decipherTextLine(r, source) << "\n";
        });
        // A status other than Ok from forEachBatchLine itself takes precedence over the per-line
        // results.
        if (status != Ok)
            return status;
        return allOk ? Ok : NotBuilt;
    }

    // Set by parse and read by run: whether --batch was given, the price columns asked for, and
    // the positional arguments.
    bool m_batch = false;
    PriceColumnList m_columns;
    QStringList m_arguments;
};

} // namespace

std::unique_ptr<Command> makeDecipherCommand()
{
    return std::make_unique<DecipherCommand>();
}
