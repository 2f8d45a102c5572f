#pragma once

// Catalogues for the tests: the shipped sample, and small fixtures built
// from the schema and a few rows. A fixture that cannot be built stops the
// test program at once: every test after it would only report noise.
#include "catalogue/Catalogue.h"

#include <QFile>
#include <QProcess>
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

// Writes a large catalogue of realistic contents to path with the
// catalogue generator: `parts` parts of `optionsPerPart` options each, the
// same for the same seed. False when the generator fails.
inline bool generate(const QString &path, int parts, int optionsPerPart, int seed = 7)
{
    QProcess gen;
    gen.start(QStringLiteral(QELT_SHIP_DIR "/qelt-gencatalogue"),
              {path, QStringLiteral("--parts"), QString::number(parts), QStringLiteral("--options-per-part"),
               QString::number(optionsPerPart), QStringLiteral("--seed"), QString::number(seed)});
    return gen.waitForFinished(120000) && gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0;
}

} // namespace TestCatalogues
