#pragma once

#include "common/Currency.h"

#include <QString>
#include <QStringList>

class Catalogue;

// One order code read back through the wizard's entry point, without a
// window: what it means, whether it can be built and what it costs.
struct CodeCheckResult
{
    QString item;
    QString entered;   // the suffix as read back, upper-cased
    QString code;      // the rebuilt full order code
    QString suffix;    // the rebuilt suffix
    bool same = false; // entered == suffix
    bool priced = false;
    Currency price;
    QString priceText;
    QStringList lines;
    QStringList notes;
    QStringList messages;
    // "ok": a complete, priced code equal to the one entered;
    // "changed": complete and priced, but not the code entered (the reasons
    //   are in `reasons`);
    // "incomplete": the code holds "?" (a clash) or "x" (a position nothing
    //   fills); "no-price": the catalogue has no price for it;
    // "refused", "needs-group", "no-wizard", "cancelled" or "error".
    QString status;
    QString detail; // why, in words, when the status is not "ok"
    QStringList reasons;
};

// Reads SUFFIX of ITEM back as a caller's order code (the Run entry point
// with the new prices, Run_OldPrice otherwise). SUFFIX may be the whole
// order code, part number and separator first.
CodeCheckResult checkOrderCode(Catalogue &db, const QString &item, const QString &suffix, bool newPrices);

// The same for a whole order code alone: the part is the one whose number
// and separator lead the code (the longest such part number). A code that
// fits no part, or several alike, gives status "error" naming them.
CodeCheckResult checkWholeOrderCode(Catalogue &db, const QString &code, bool newPrices);
