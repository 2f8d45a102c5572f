/*
 * Answers order codes for the command line. decipherCode and decipherWholeCode first ask the
 * wizard (checkOrderCode, checkWholeOrderCode), and only when it answers NoWizard do they look the
 * part up, to tell unknown parts, parts without a category and simple parts apart; simplePart
 * prices a simple part from its own row. readPriceColumns settles which price columns are read,
 * answerIn reads a code once per column and keeps the first result whole, and answerOf copies one
 * result into every column. decipherJson and decipherTextLine format the outcome, and
 * forEachBatchLine feeds each line of a file or standard input to a callback and flushes after
 * each one.
 */
#include "cli/OrderLine.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Recordset.h"
#include "cli/CliOutput.h"
#include "cli/Command.h"
#include "search/PartLookup.h"
#include "wizard/OrderCodeFormat.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>

namespace {

// Turns an empty string into JSON null, so a key is always present but null when there is nothing
// to say.
QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

// A part without wizard rows: its number is its whole order code.
CodeCheckResult simplePart(const PartLookup &part, const QString &item, const QString &entered)
{
    // The code is the part number itself, and same is true only when nothing was entered after the
    // number; the part's details are split on CRLF with empty lines dropped.
    CodeCheckResult r;
    r.item = item;
    r.entered = entered;
    r.code = item;
    r.same = entered.isEmpty();
    for (const QString &l : part.details.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        r.lines.append(l);
    // An unreadable price is checked before discontinuation; both return without a price, so
    // status Error or NoPrice carries the reason.
    if (part.kind == PartLookup::Kind::PriceUnreadable) {
        r.status = DecipherStatus::Error;
        r.detail = part.error;
        return r;
    }
    if (part.kind == PartLookup::Kind::Discontinued) {
        r.status = DecipherStatus::NoPrice;
        r.detail = QStringLiteral("%1 is discontinued: use an alternate or call for a quote").arg(item);
        return r;
    }
    // The price is copied before the status is chosen, so a NoWizard result (part "A1", suffix "X"
    // entered) still carries code "A1" and the row's price.
    r.priced = part.price.has_value();
    if (r.priced) {
        r.price = *part.price;
        r.priceText = part.price->toDollarString();
    }
    // A suffix that was entered outranks a missing price: "A1" with "X" and no price is NoWizard,
    // not NoPrice.
    if (!entered.isEmpty()) {
        r.status = DecipherStatus::NoWizard;
        r.detail = QStringLiteral("%1 is a part without options: its order code is %1 alone, without \"%2\"")
                       .arg(item, entered);
    } else if (!r.priced) {
        r.status = DecipherStatus::NoPrice;
        r.detail = QStringLiteral("the catalogue has no price for %1").arg(item);
    } else {
        r.status = DecipherStatus::Ok;
    }
    return r;
}

// A code that was not read back: why, and what was entered.
CodeCheckResult notRead(DecipherStatus status, const QString &item, const QString &entered, const QString &detail)
{
    CodeCheckResult r;
    r.item = item;
    r.entered = entered;
    r.status = status;
    r.detail = detail;
    return r;
}

// Whether the catalogue holds a part number: the order button's look-up
// finds parts with a product category only.
enum class Known { Yes, No, WithoutCategory, Unreadable };

// The error is preset from the lookup so Unreadable carries its message. A Missing lookup is
// checked again straight in ObParts, because the lookup only finds parts with a category: a row
// there gives WithoutCategory, none gives No, and a failed query gives Unreadable with the query's
// error.
Known partKnown(Catalogue &db, const PartLookup &part, const QString &item, QString *error)
{
    *error = part.error;
    if (part.kind == PartLookup::Kind::Unreadable)
        return Known::Unreadable;
    if (part.kind != PartLookup::Kind::Missing)
        return Known::Yes;
    Recordset rs;
    if (!db.query(QStringLiteral("SELECT ObParts.Item FROM ObParts WHERE ObParts.Item = ?;"), {Value::text(item)}, rs,
                  error))
        return Known::Unreadable;
    return rs.eof() ? Known::No : Known::WithoutCategory;
}

} // namespace

CodeCheckResult decipherCode(Catalogue &db, const QString &item, const QString &suffix, bool newPrices)
{
    // Both inputs are trimmed once, and the trimmed forms go into every result, including the ones
    // not read back.
    const QString number = item.trimmed();
    const QString entered = suffix.trimmed();
    // The wizard decides which parts it configures.
    CodeCheckResult r = checkOrderCode(db, number, entered, newPrices);
    // Any status other than NoWizard is the wizard's own answer and is returned unchanged.
    if (r.status != DecipherStatus::NoWizard)
        return r;
    const PartLookup part = PartLookup::find(db, number, newPrices);
    QString error;
    switch (partKnown(db, part, number, &error)) {
    case Known::No:
        return notRead(DecipherStatus::UnknownPart, number, entered,
                       QStringLiteral("no part %1 in the catalogue").arg(number));
    case Known::Unreadable: return notRead(DecipherStatus::Error, number, entered, error);
    // A part without a category keeps the wizard's NoWizard result rather than being priced as a
    // simple part.
    case Known::WithoutCategory: return r;
    case Known::Yes: break;
    }
    // Known::Yes covers every kind the lookup found, including an unreadable price or a
    // discontinued part, and simplePart sorts those out.
    return simplePart(part, number, entered);
}

CodeCheckResult decipherWholeCode(Catalogue &db, const QString &code, bool newPrices)
{
    // The whole trimmed code is first looked up as if it were a part number on its own.
    const QString entered = code.trimmed();
    const PartLookup part = PartLookup::find(db, entered, newPrices);
    if (part.kind == PartLookup::Kind::Unreadable)
        return notRead(DecipherStatus::Error, QString(), entered, part.error);
    // A part number alone: a simple part's whole order code.
    if (part.kind != PartLookup::Kind::Missing && part.kind != PartLookup::Kind::Configurable
        && checkOrderCode(db, entered, QString(), newPrices).status == DecipherStatus::NoWizard)
        return simplePart(part, entered, QString());
    // The parts the code can be of, found once for both questions below.
    const OrderCodeFormat::Candidates parts = OrderCodeFormat::partsOfCode(db, entered);
    QString error;
    // UnknownPart needs all three conditions: the lookup found nothing, no part's code begins like
    // this one, and ObParts has no such number even without a category; otherwise the code and the
    // candidates go on to checkWholeOrderCode.
    if (part.kind == PartLookup::Kind::Missing && parts.items.isEmpty()
        && partKnown(db, part, entered, &error) == Known::No)
        return notRead(DecipherStatus::UnknownPart, QString(), entered,
                       QStringLiteral("no part of the catalogue has an order code that begins like %1").arg(entered));
    return checkWholeOrderCode(db, entered, parts, newPrices);
}

QString priceColumnName(bool newPrices)
{
    return newPrices ? QStringLiteral("new") : QStringLiteral("current");
}

QString readPriceColumns(const CommandLine &line, const CliSettings &settings, PriceColumnList &columns)
{
    // The default is the single column that --new-prices chose.
    columns = {settings.newPrices};
    if (!line.isSet(QStringLiteral("prices")))
        return QString();
    // --prices together with --new-prices is refused as a usage error.
    if (settings.newPrices)
        return QStringLiteral("give --prices or --new-prices, not both");
    columns.clear();
    // Each name is trimmed: "new, current" gives [true, false], "current,current" is refused as
    // named twice, and an empty value splits into one empty name that is refused.
    for (const QString &name : line.value(QStringLiteral("prices")).split(QLatin1Char(','))) {
        const QString n = name.trimmed();
        if (n != priceColumnName(false) && n != priceColumnName(true))
            return QStringLiteral("--prices takes current, new or both (\"current,new\"), not \"%1\"").arg(n);
        const bool isNew = n == priceColumnName(true);
        if (columns.contains(isNew))
            return QStringLiteral("--prices names %1 twice").arg(n);
        columns.append(isNew);
    }
    return QString();
}

namespace {

// The price stays empty unless the reading was priced, so the status tells why a column has no
// price.
ColumnPrice priceOf(const CodeCheckResult &r, bool newPrices)
{
    ColumnPrice p;
    p.newPrices = newPrices;
    p.status = r.status;
    if (r.priced) {
        p.price = r.price;
        p.priceText = r.priceText;
    }
    return p;
}

} // namespace

// read runs once per column in the given order, and only the first reading becomes the result;
// with no columns the result stays default and prices stays empty.
Answer answerIn(const PriceColumnList &columns, const std::function<CodeCheckResult(bool newPrices)> &read)
{
    Answer a;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        CodeCheckResult r = read(columns.at(i));
        a.prices.append(priceOf(r, columns.at(i)));
        if (i == 0)
            a.result = std::move(r);
    }
    return a;
}

// Every column gets the same status and price, taken from the one result.
Answer answerOf(const CodeCheckResult &r, const PriceColumnList &columns)
{
    Answer a{r, {}};
    for (const bool column : columns)
        a.prices.append(priceOf(r, column));
    return a;
}

// A blank line carries only status Blank, with no item, entered text or detail; any other unread
// line carries its text and the error.
Answer answerOfUnreadLine(bool blank, const QString &error, const QString &item, const QString &entered,
                          const PriceColumnList &columns)
{
    CodeCheckResult unread;
    if (blank) {
        unread.status = DecipherStatus::Blank;
    } else {
        unread.item = item;
        unread.entered = entered;
        unread.status = DecipherStatus::Error;
        unread.detail = error;
    }
    return answerOf(unread, columns);
}

QJsonObject decipherJson(const Answer &a, const Source &source)
{
    const CodeCheckResult &r = a.result;
    // price_column follows the first column and falls back to "current" when there are no columns.
    const bool newPrices = !a.prices.isEmpty() && a.prices.first().newPrices;
    QJsonObject o = schemaObject();
    o.insert(QStringLiteral("status"), decipherStatusName(r.status));
    o.insert(QStringLiteral("item"), textOrNull(r.item));
    o.insert(QStringLiteral("entered"), r.entered);
    o.insert(QStringLiteral("code"), textOrNull(r.code));
    // suffix is null whenever no code was rebuilt, whatever the suffix field holds.
    o.insert(QStringLiteral("suffix"), r.code.isEmpty() ? QJsonValue() : QJsonValue(r.suffix));
    o.insert(QStringLiteral("same"), r.same);
    o.insert(QStringLiteral("price"), r.priced ? QJsonValue(r.price.toPlainString()) : QJsonValue());
    o.insert(QStringLiteral("price_column"), priceColumnName(newPrices));
    QJsonArray prices;
    for (const ColumnPrice &p : a.prices) {
        QJsonObject j;
        j.insert(QStringLiteral("column"), priceColumnName(p.newPrices));
        j.insert(QStringLiteral("status"), decipherStatusName(p.status));
        j.insert(QStringLiteral("price"), p.price ? QJsonValue(p.price->toPlainString()) : QJsonValue());
        j.insert(QStringLiteral("price_text"), p.price ? QJsonValue(p.priceText) : QJsonValue());
        prices.append(j);
    }
    o.insert(QStringLiteral("prices"), prices);
    o.insert(QStringLiteral("price_text"), r.priced ? QJsonValue(r.priceText) : QJsonValue());
    o.insert(QStringLiteral("lines"), QJsonArray::fromStringList(r.lines));
    o.insert(QStringLiteral("notes"), QJsonArray::fromStringList(r.notes));
    o.insert(QStringLiteral("messages"), QJsonArray::fromStringList(r.messages));
    o.insert(QStringLiteral("detail"), textOrNull(r.detail));
    o.insert(QStringLiteral("reasons"), QJsonArray::fromStringList(r.reasons));
    const auto choiceJson = [](const CodeCheckResult::Choice &c) {
        QJsonObject j;
        j.insert(QStringLiteral("position"), c.position);
        j.insert(QStringLiteral("characters"), c.characters);
        j.insert(QStringLiteral("heading"), c.heading);
        j.insert(QStringLiteral("text"), c.text);
        j.insert(QStringLiteral("surcharge"), c.surcharge ? QJsonValue(c.surcharge->toPlainString()) : QJsonValue());
        return j;
    };
    QJsonArray choices;
    for (const CodeCheckResult::Choice &c : r.choices)
        choices.append(choiceJson(c));
    o.insert(QStringLiteral("choices"), choices);
    QJsonValue conflict;
    if (r.conflict) {
        QJsonObject j;
        j.insert(QStringLiteral("first"), choiceJson(r.conflict->first));
        j.insert(QStringLiteral("second"), choiceJson(r.conflict->second));
        j.insert(QStringLiteral("kind"), r.conflict->kind);
        j.insert(QStringLiteral("row"), r.conflict->row);
        j.insert(QStringLiteral("col"), r.conflict->col);
        conflict = j;
    }
    o.insert(QStringLiteral("conflict"), conflict);
    QJsonArray meanings;
    for (const CodeCheckResult::Meaning &m : r.meanings) {
        QJsonObject j;
        j.insert(QStringLiteral("text"), m.text);
        j.insert(QStringLiteral("price"), m.price ? QJsonValue(m.price->toPlainString()) : QJsonValue());
        meanings.append(j);
    }
    o.insert(QStringLiteral("meanings"), meanings);
    o.insert(QStringLiteral("line"), source.line > 0 ? QJsonValue(source.line) : QJsonValue());
    o.insert(QStringLiteral("input"), source.line > 0 ? QJsonValue(source.input) : QJsonValue());
    return o;
}

QString decipherTextLine(const CodeCheckResult &r, const Source &source)
{
    QStringList f{decipherStatusName(r.status),
                  r.item,
                  r.entered,
                  r.code,
                  r.priced ? r.price.toPlainString() : QString(),
                  r.status == DecipherStatus::Ok ? QStringLiteral("same") : r.detail,
                  QString::number(source.line),
                  source.input};
    for (QString &s : f)
        s = lineField(s);
    return f.join(QLatin1Char('\t'));
}

int forEachBatchLine(CliStreams &io, const QString &file,
                     const std::function<void(const BatchLineReader::Line &)> &each)
{
    // f and given outlive the loop below because in may point at either of them.
    QFile f;
    QBuffer given; // a stream over text in memory (tests)
    QIODevice *in = io.in.device();
    if (file != QLatin1String("-")) {
        f.setFileName(file);
        // A file that cannot be opened reports "unreadable-input" and exits with Usage (2).
        if (!f.open(QIODevice::ReadOnly))
            return io.fail(CliError::Unreadable, QStringLiteral("cannot read %1: %2").arg(file, f.errorString()),
                           Command::Usage);
        in = &f;
    } else if (!in) {
        // A stream with no device, such as one over a string, is copied into a buffer so
        // BatchLineReader can read it as a device.
        given.setData(io.in.readAll().toUtf8());
        given.open(QIODevice::ReadOnly);
        in = &given;
    }
    BatchLineReader lines(*in);
    BatchLineReader::Line line;
    while (lines.next(line)) {
        each(line);
        // Each result as it is made, for a caller that reads them as they
        // come; output that cannot be written ends the batch.
        io.out.flush();
        // The status is checked after each flush, so a failed write stops the batch at once with
        // OutputFailed (2).
        if (io.out.status() != QTextStream::Ok)
            return Command::OutputFailed;
    }
    return Command::Ok;
}
