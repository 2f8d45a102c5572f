#pragma once

// Catalogues for the tests: the shipped sample, and small fixtures built
// from the schema and a few rows. A fixture that cannot be built stops the
// test program at once: every test after it would only report noise.
#include "catalogue/Catalogue.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

namespace TestCatalogues {

inline QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(f.readAll());
}

inline QString schemaSql()
{
    return readText(QStringLiteral(QELT_SOURCE_DIR "/data/schema.sql"));
}

inline QString samplePath()
{
    return QStringLiteral(QELT_SHIP_DIR "/QELT2023-6.mdb");
}

// An in-memory catalogue from SQL scripts, as they stand.
inline std::unique_ptr<Catalogue> fromScripts(const QStringList &scripts)
{
    QString err;
    auto cat = Catalogue::fromSql(scripts, &err);
    if (!cat)
        qFatal("fixture: %s", qPrintable(err));
    return cat;
}

// The schema, then the given rows.
inline std::unique_ptr<Catalogue> withRows(const QStringList &inserts)
{
    return fromScripts(QStringList{schemaSql()} + inserts);
}

inline std::unique_ptr<Catalogue> openSample()
{
    QString err;
    auto cat = Catalogue::open(samplePath(), &err);
    if (!cat)
        qFatal("sample catalogue: %s", qPrintable(err));
    return cat;
}

} // namespace TestCatalogues
