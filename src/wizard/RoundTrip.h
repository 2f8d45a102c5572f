#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class Catalogue;

// Every order code the wizard builds must read back to the same choices,
// code and price. RoundTrip walks a part's wizard through its combinations
// of choices the way a user would (list entries, option buttons, check
// boxes, typed numbers at their limits and at the letter digits), and hands
// each code it builds back in as a caller's order code.
namespace RoundTrip {

struct Options
{
    // Wizard runs per part at most. The combinations are walked one by one
    // while they fit; past that, the rest of the runs are a random sample.
    int maxRuns = 2000;
    uint32_t seed = 1;
    bool newPrices = false; // the N_Sell / N_AddPrice columns (Run) instead of the list prices
};

struct Failure
{
    QString code;    // the full order code the wizard built
    QString problem; // what went wrong, in words
};

struct Report
{
    QString item;
    int runs = 0;            // wizard runs made
    int built = 0;           // runs that ended in an order code
    int refused = 0;         // runs whose choices a refusal rule turned down
    bool exhaustive = false; // every combination was walked
    QString stopped;         // why the wizard could not be walked at all (bad data)
    QList<Failure> failures;
};

Report checkPart(Catalogue &db, const QString &item, const Options &options = {});

// The parts that have wizard rows (a "SuffixWidth" row), in catalogue order.
QStringList configurableParts(Catalogue &db);

} // namespace RoundTrip
