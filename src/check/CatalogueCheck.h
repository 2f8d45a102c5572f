#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

class Catalogue;

// The catalogue check: what in a catalogue's data would break or mislead
// the program (a refused wizard, an order code written with "x" or "?",
// options that never show, a selection guide pointing nowhere), found part
// by part before a customer meets it. It never stops at a bad row: it
// reports and goes on.
namespace CatalogueCheck {

enum class Severity { Warning, Error };

struct Finding
{
    QString item; // the part, or empty for the catalogue as a whole
    Severity severity = Severity::Error;
    QString code; // short stable name of the kind of finding
    QString message;
    std::optional<int> swrec;
    std::optional<int> position;
};

// How much of a configurable part's codes the round trip covered, over
// both price columns: codes built and read back, out of the combinations
// the pages offer.
struct Coverage
{
    QString item;
    qint64 tried = 0;
    qint64 total = 0;
};

struct Options
{
    QStringList items;     // the parts to check; empty: the whole catalogue
    bool roundTrip = true; // build codes and read them back
    // Wizard runs per part and price column at most: every combination of
    // a part that has no more is built and read back; beyond, the round
    // trip covers each option and samples the rest.
    int budget = 100000;
    // Called after each part: parts done, parts in all.
    std::function<void(int done, int total)> progress;
    // Called after each configurable part's round trip (or its absence).
    std::function<void(const Coverage &)> coverage;
};

QList<Finding> run(Catalogue &db, const Options &options);

QString severityName(Severity s);

} // namespace CatalogueCheck
