#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class Catalogue;

// Another option that a refusal rule turns down together with an option
// (the option itself when the rule refuses it alone).
struct PartConflict
{
    int position = 0;   // the other option's, as its option object gives it
    QString characters; // likewise
    QString kind;       // "equal" or "greater"
    int row = 0;        // the rule's pair: the second option's position
    int col = 0;        // and the value it equals or exceeds
};

// A configurable part's steps and options as the wizard offers them.
struct PartOption
{
    QString kind; // "list", "option", "check", "typed"
    QString heading;
    QString text;       // for a typed number: its limits
    int position = 0;   // 1-based suffix position
    int width = 0;      // suffix characters
    QString characters; // what it writes there
    QString surcharge;  // exact decimal, "" when none
    int menu = 0;
    QList<PartConflict> conflicts;
};

struct PartOptionStep
{
    QString group; // the step's group key
    QList<PartOption> options;
};

// A suffix position that a rule of the part fills, not a choice: what it
// writes there, and when.
struct PartFill
{
    enum class Rule {
        If,     // when position `whenPosition` holds the number `whenValue`
        Unless, // when it holds another number
        Empty,  // when no chosen option wrote the position
        Double, // when two chosen options both claim the position
    };
    int position = 0;
    int width = 0;
    QString characters;
    Rule rule = Rule::Empty;
    int whenPosition = 0; // If and Unless only
    int whenValue = 0;
};
QString partFillRuleName(PartFill::Rule rule);

struct PartOptionsResult
{
    bool ok = false;
    QString item;
    QString description;
    QString basePrice; // exact decimal
    QString separator;
    int suffixWidth = 0;
    QList<PartOptionStep> steps;
    QList<PartFill> fills; // by position
    QString error;
    bool priceUnreadable = false; // the error is a price that is no amount
};

PartOptionsResult listPartOptions(Catalogue &db, const QString &item, bool newPrices);
// The part's JSON object, every key of `qelt --json part` present (those
// that a configurable part lacks are null).
QJsonObject partOptionsJson(const PartOptionsResult &p, bool newPrices);
QString partOptionsText(const PartOptionsResult &p);
