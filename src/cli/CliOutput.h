#pragma once

#include "search/PartQueries.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// The tool's JSON, written compactly on one line.
QString jsonText(const QJsonDocument &doc);

// A text as one field of a tab-separated line: tabs and line breaks become
// blanks (a CR LF pair " / "), as the price list writes its fields.
QString lineField(QString text);

// The window's list line of a part (PartSearchIndex::partLine) with its fields
// made fit for a tab-separated line.
QString partTextLine(const PartQueries::Row &row);

// A JSON object of the tool's output: the schema version first.
QJsonObject schemaObject();

// One part as the main window's lists show it, with its description whole:
// item, description, type (a number where it is one) and type_name.
QJsonObject partObject(const PartQueries::Row &row);
