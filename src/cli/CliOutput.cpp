#include "cli/CliOutput.h"

#include "catalogue/ProductTypes.h"

QString jsonText(const QJsonDocument &doc)
{
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

QJsonObject partObject(const PartQueries::Row &row)
{
    const QString type = row.type.trimmed();
    bool numeric = false;
    const int code = type.toInt(&numeric);
    QJsonObject o;
    o.insert(QStringLiteral("item"), row.item);
    o.insert(QStringLiteral("description"), row.description);
    o.insert(QStringLiteral("type"), numeric ? QJsonValue(code) : QJsonValue(type));
    o.insert(QStringLiteral("type_name"), ProdTypeName(numeric ? code : 0));
    return o;
}
