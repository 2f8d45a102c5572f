#pragma once

#include "common/Currency.h"
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class Catalogue;

// Every order code the wizard builds must read back to the same choices,
// code and price. RoundTrip walks a part's wizard through its combinations
// of choices the way a user would (list entries, option buttons, check
// boxes, typed numbers over their whole range), and reads each code it
// builds back as a customer's whole order code, the way decipher does.
namespace RoundTrip {

struct Options
{
    // Wizard runs per part at most (the budget). Every combination is walked
    // while they fit; past that, every option of every step is tried with
    // the others at their first choice, then every pair of options of two
    // steps, and the rest of the runs (a quarter at least) are a random
    // sample.
    int maxRuns = 100000;
    uint32_t seed = 1;
    bool newPrices = false; // the N_Sell / N_AddPrice columns (Run) instead of the list prices
    // Called with each whole order code built, its price when it has one.
    std::function<void(const QString &code, const std::optional<Currency> &price)> built;
};

struct Failure
{
    QString code;    // the full order code the wizard built
    QString problem; // what went wrong, in words
    // The choices' prices add up beyond what money holds: the wizard
    // refuses to price the order (`code` then names the choices).
    bool priceOverflow = false;
    int run = 0; // the run that built it, from 1
};

struct Report
{
    QString item;
    int runs = 0;            // wizard runs made
    int built = 0;           // runs that ended in an order code
    int refused = 0;         // runs whose choices a refusal rule turned down
    bool exhaustive = false; // every combination was walked
    qint64 total = 0;        // the combinations of choices the pages offer
    QString stopped;         // why the wizard could not be walked at all (bad data)
    QList<Failure> failures;
};

Report checkPart(Catalogue &db, const QString &item, const Options &options = {});

// The combinations of choices a part's pages offer (each typed number over
// its whole range); 0 when its rows cannot be read.
qint64 combinations(Catalogue &db, const QString &item);

// The parts that have wizard rows (a "SuffixWidth" row), in catalogue order.
QStringList configurableParts(Catalogue &db);

} // namespace RoundTrip
