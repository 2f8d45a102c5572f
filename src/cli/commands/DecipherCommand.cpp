#include "cli/BatchLines.h"
#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "wizard/CodeCheck.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <algorithm>

namespace {

QJsonObject resultObject(const CodeCheckResult &r)
{
    QJsonObject o;
    o.insert(QStringLiteral("item"), r.item);
    o.insert(QStringLiteral("entered"), r.entered);
    o.insert(QStringLiteral("code"), r.code);
    o.insert(QStringLiteral("suffix"), r.suffix);
    o.insert(QStringLiteral("same"), r.same);
    o.insert(QStringLiteral("price"), r.priced ? QJsonValue(r.price.toPlainString()) : QJsonValue());
    o.insert(QStringLiteral("price_text"), r.priceText);
    o.insert(QStringLiteral("lines"), QJsonArray::fromStringList(r.lines));
    o.insert(QStringLiteral("notes"), QJsonArray::fromStringList(r.notes));
    o.insert(QStringLiteral("messages"), QJsonArray::fromStringList(r.messages));
    o.insert(QStringLiteral("status"), decipherStatusName(r.status));
    if (!r.detail.isEmpty())
        o.insert(QStringLiteral("detail"), r.detail);
    if (!r.reasons.isEmpty())
        o.insert(QStringLiteral("reasons"), QJsonArray::fromStringList(r.reasons));
    return o;
}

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

QString batchLineText(const CodeCheckResult &r)
{
    QStringList f{decipherStatusName(r.status),
                  r.item,
                  r.entered,
                  r.code,
                  r.priced ? r.price.toPlainString() : QString(),
                  r.status == DecipherStatus::Ok ? QStringLiteral("same") : r.detail};
    for (QString &s : f)
        s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1String("\r\n"), QLatin1String(" / "));
    return f.join(QLatin1Char('\t'));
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
                 {QStringLiteral("one \"CODE\" or \"ITEM SUFFIX\" per line; one result per line")}}};
    }

    QList<QCommandLineOption> options() const override { return {QCommandLineOption(QStringLiteral("batch"))}; }

    QString parse(const QStringList &arguments, CliSettings &) override
    {
        QString misuse = QStringLiteral("decipher takes CODE, ITEM SUFFIX, or --batch [FILE|-]");
        QCommandLineParser parser;
        if (!parseOptions(arguments, parser))
            return misuse;
        m_batch = parser.isSet(QStringLiteral("batch"));
        m_arguments = parser.positionalArguments();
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
                                      ? checkWholeOrderCode(db, m_arguments.at(0), settings.newPrices)
                                      : checkOrderCode(db, m_arguments.at(0), m_arguments.at(1), settings.newPrices);
        if (settings.json)
            io.out << jsonText(QJsonDocument(resultObject(r))) << "\n";
        else
            io.out << resultText(r);
        return r.status == DecipherStatus::Ok ? Ok : NotBuilt;
    }

private:
    static int batch(CliStreams &io, const CliSettings &settings, Catalogue &db, const QString &file)
    {
        QFile f;
        QBuffer given; // a stream over text in memory (tests)
        QIODevice *in = io.in.device();
        if (file != QLatin1String("-")) {
            f.setFileName(file);
            if (!f.open(QIODevice::ReadOnly)) {
                io.err << "qelt: cannot read " << file << ": " << f.errorString() << "\n";
                return Usage;
            }
            in = &f;
        } else if (!in) {
            given.setData(io.in.readAll().toUtf8());
            given.open(QIODevice::ReadOnly);
            in = &given;
        }
        bool allOk = true;
        BatchLineReader lines(*in);
        BatchLineReader::Line line;
        while (lines.next(line)) {
            const BatchRequest request = parseBatchLine(line);
            if (request.blank)
                continue;
            CodeCheckResult r;
            if (!request.error.isEmpty()) {
                r.item = request.item;
                r.status = DecipherStatus::Error;
                r.detail = request.error;
            } else if (!request.wholeCode.isEmpty()) {
                r = checkWholeOrderCode(db, request.wholeCode, settings.newPrices);
            } else {
                r = checkOrderCode(db, request.item, request.suffix, settings.newPrices);
            }
            allOk = allOk && r.status == DecipherStatus::Ok;
            if (settings.json)
                io.out << jsonText(QJsonDocument(resultObject(r))) << "\n";
            else
                io.out << batchLineText(r) << "\n";
            // Each result as it is made, for a caller that reads them as they
            // come.
            io.out.flush();
        }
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
