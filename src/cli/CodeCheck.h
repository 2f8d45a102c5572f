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
    QString entered;    // the suffix as read back, upper-cased
    QString code;       // the rebuilt full order code
    QString suffix;     // the rebuilt suffix
    bool same = false;  // entered == suffix
    bool priced = false;
    Currency price;
    QString priceText;
    QStringList lines;
    QStringList notes;
    QStringList messages;
    // "ok", "refused", "needs-group", "no-wizard", "cancelled" or "error".
    QString status;
    QString detail;     // why, in words, when the status is not "ok"
};

// Reads SUFFIX of ITEM back as a caller's order code (the Run entry point
// with the new prices, Run_OldPrice otherwise).
CodeCheckResult checkOrderCode(Catalogue &db, const QString &item, const QString &suffix, bool newPrices);
