#pragma once

#include "common/Currency.h"
#include "wizard/OrderCodeFormat.h"
#include "wizard/WizardState.h"

#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <vector>

class Catalogue;
class PartWiz;

// What reading an order code back came to.
enum class DecipherStatus {
    Ok,          // a complete, priced code equal to the one entered
    Changed,     // complete and priced, but not the code entered (see reasons)
    Incomplete,  // the code built holds "?" (a clash) or "x" (a position nothing fills)
    NoPrice,     // the catalogue has no price for it
    Ambiguous,   // complete, but other choices build the same code (see meanings)
    Refused,     // a combination rule refuses the choices
    BadNumber,   // a typed number the page does not take (a sign, more than its positions hold)
    NeedsGroup,  // the code names no major functional group
    NoWizard,    // the part has no wizard rows (a simple part: its code is its number alone)
    UnknownPart, // no part of the catalogue has this number, or a code that begins so
    Blank,       // a batch line that holds nothing
    Cancelled,   // the read-back stopped
    Error,       // the part's data cannot be used, or the code fits no part
};
// The status's name in the tool's output ("ok", "no-price", ...).
QString decipherStatusName(DecipherStatus status);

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
    DecipherStatus status = DecipherStatus::Error;
    QString detail; // why, in words, when the status is not "ok"
    QStringList reasons;

    // One option the code chose (or a number typed into it), as data.
    struct Choice
    {
        int position = 0;   // 1-based suffix position
        QString characters; // what the rebuilt suffix holds there
        QString heading;
        QString text;                      // the option's description; for a typed number, the number
        std::optional<Currency> surcharge; // none when the option adds nothing or its surcharge is no amount
    };
    // The choices of a code the wizard built, in the order of its steps.
    QList<Choice> choices;
    // The same choices as the step records hold them (each step's list,
    // option buttons, check boxes and typed number).
    std::vector<WizStep> steps;

    // The rule that refused the code and its two options (the rule's first
    // option first; the same option twice when it refuses itself).
    struct Conflict
    {
        Choice first;
        Choice second;
        QString kind; // "equal" or "greater"
        int row = 0;  // the rule's pair: the second option's position
        int col = 0;  // and the value it equals or exceeds
    };
    std::optional<Conflict> conflict;

    // The choices a complete code can stand for, when it stands for more
    // than one set of them (status "ambiguous"): the read-back's own first,
    // each in words with its price (none when it has no amount).
    struct Meaning
    {
        QString text;
        std::optional<Currency> price;
    };
    QList<Meaning> meanings;
    // The code has more meanings than the read-back was asked to list.
    bool moreMeanings = false;
};

// How many meanings of an ambiguous code a read-back lists (its own
// included): all of them for a customer's code; a few for a reader that
// only reports the code (the round trip), so that a code of thousands of
// meanings costs no more than one of two.
inline constexpr int AllMeanings = std::numeric_limits<int>::max();

// The choices recorded in a wizard's steps so far, as step records that
// hold the choices alone.
std::vector<WizStep> stepChoicesOf(const PartWiz &wiz);

// Reads SUFFIX of ITEM back as a caller's order code (the Run entry point
// with the new prices, Run_OldPrice otherwise). SUFFIX may be the whole
// order code, part number and separator first.
CodeCheckResult checkOrderCode(Catalogue &db, const QString &item, const QString &suffix, bool newPrices,
                               int mostMeanings = AllMeanings);

// The same for a whole order code alone: the part is the one whose number
// and separator lead the code (the longest such part number). A code that
// fits no part, or several alike, gives status "error" naming them.
CodeCheckResult checkWholeOrderCode(Catalogue &db, const QString &code, bool newPrices, int mostMeanings = AllMeanings);
// The same with the parts the code can be of already found
// (OrderCodeFormat::partsOfCode).
CodeCheckResult checkWholeOrderCode(Catalogue &db, const QString &code, const OrderCodeFormat::Candidates &parts,
                                    bool newPrices, int mostMeanings = AllMeanings);
