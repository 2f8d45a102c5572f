#pragma once

#include "finder/PartQueries.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// The tool's JSON, written compactly on one line.
QString jsonText(const QJsonDocument &doc);

// One part as the main window's lists show it, with its description whole:
// item, description, type (a number where it is one) and type_name.
QJsonObject partObject(const PartQueries::Row &row);
