/*
 * Formats parts for the command-line tool, either as tab-separated text lines or as compact JSON
 * objects that begin with the schema version.
 */
#include "cli/CliOutput.h"

#include "catalogue/ProductTypes.h"
#include "cli/Command.h"
#include "search/PartSearchIndex.h"

QString jsonText(const QJsonDocument &doc)
{
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

QString lineField(QString text)
{
    // The CR LF pair is replaced before lone CR and LF, so it becomes " / " rather than two
    // blanks.
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1String("\r\n"), QLatin1String(" / "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QString partTextLine(const PartQueries::Row &row)
{
    return PartSearchIndex::partLine(lineField(row.item), lineField(row.description), lineField(row.type));
}

QJsonObject schemaObject()
{
    QJsonObject o;
    o.insert(QStringLiteral("schema"), kJsonSchema);
    return o;
}

QJsonObject partObject(const PartQueries::Row &row)
{
    const QString type = row.type.trimmed();
    bool numeric = false;
    // A type of " 12 " becomes the number 12; a type such as "A" stays text, and its type_name is
    // looked up with code 0.
    const int code = type.toInt(&numeric);
    QJsonObject o = schemaObject();
    o.insert(QStringLiteral("item"), row.item);
    o.insert(QStringLiteral("description"), row.description);
    o.insert(QStringLiteral("type"), numeric ? QJsonValue(code) : QJsonValue(type));
    o.insert(QStringLiteral("type_name"), ProdTypeName(numeric ? code : 0));
    return o;
}
