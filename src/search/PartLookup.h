#pragma once

#include "common/Currency.h"

#include <QString>
#include <optional>

class Catalogue;

// What the order button finds for a part before any wizard runs: a simple
// part's description, number and price, a discontinued part's advice, or
// that the part needs the wizard; or why it cannot be shown. The main
// window adds the texts to its output pane; the command-line tool prints
// them.
struct PartLookup
{
    enum class Kind {
        Missing,         // no such part in the catalogue
        Unreadable,      // the catalogue cannot be read; error says why
        PriceUnreadable, // its price is there but no amount; error says why
        Priced,          // a simple part: details hold its description, number and price
        Discontinued,    // details say to use an alternate
        Configurable,    // the wizard configures it
    };

    Kind kind = Kind::Missing;
    // "Item: ... is a ..." for parts of the main product types (the pane
    // shows it before the details or the wizard's result); empty otherwise.
    QString typeLine;
    QString details; // lines ending in CR LF
    QString error;
    // A simple part's own: its description and price (none when the
    // catalogue holds none).
    QString description;
    std::optional<Currency> price;

    // The window shows the list prices (P_Sell); newPrices reads N_Sell.
    static PartLookup find(Catalogue &db, const QString &item, bool newPrices = false);
};
