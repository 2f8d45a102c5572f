#pragma once

#include "wizard/PartModel.h"

#include <QString>
#include <vector>

// Which options of a part cannot be ordered together: the part's refusal
// rules ("RefuseIf_RowCol", "Refuse_RowCol>") as typed pairs of options.
// Every reader of the rules asks here: the refusal at Finish, the marks on
// the wizard's pages, the tool's part listing and the read-back's report.

enum class ConflictKind : uint8_t {
    Equal,   // the second option's value equals the rule's column
    Greater, // the second option's value exceeds it
};
// "equal" or "greater", as the tool writes a rule's kind.
QString conflictKindName(ConflictKind kind);

// One rule row: a first option (its position and value) that cannot be
// ordered with a second option at position `row` whose value equals (or
// exceeds) `col`.
struct ConflictRule
{
    ConflictKind kind = ConflictKind::Equal;
    int32_t swRec = 0;    // the rule row
    int16_t position = 0; // the first option's position (Switch)
    int16_t value = 0;    // its value (SWValue)
    int16_t row = 0;      // the second option's position
    int16_t col = 0;      // its value, or the value it must exceed

    // The rule of a rule row; none when its group holds no pair.
    static std::optional<ConflictRule> of(const ExtensionRow &rule, ConflictKind kind);

    bool isFirst(const OptionRow &option) const { return option.position == position && option.value == value; }
    bool isSecond(const OptionRow &option) const
    {
        return option.position == row && (kind == ConflictKind::Greater ? option.value > col : option.value == col);
    }
    // Whether the rule refuses a and b together (a may be b).
    bool refuses(const OptionRow &a, const OptionRow &b) const
    {
        return (isFirst(a) && isSecond(b)) || (isFirst(b) && isSecond(a));
    }
};

// An option as a refusal names it: heading and description.
QString refusalOptionText(const OptionRow &option);
// The refusal of a first and a second option, in the words of the message
// shown at Finish (lines separated by CR LF).
QString refusalMessage(const OptionRow &first, const OptionRow &second);

class Conflicts
{
public:
    explicit Conflicts(const PartModel &model);

    // The rules that hold a pair: the "equal" rules first, then the
    // "greater" ones, each in the catalogue's order (the order the refusal
    // at Finish checks them).
    const std::vector<ConflictRule> &rules() const { return m_rules; }

    // The first rule that refuses a and b together; none when none does.
    const ConflictRule *between(const OptionRow &a, const OptionRow &b) const;
    // The refusal message for a and b under `rule`, the rule's first
    // option named first.
    static QString message(const ConflictRule &rule, const OptionRow &a, const OptionRow &b);

    // An option the part's rows hold, refused together with another (or
    // itself) by a rule.
    struct Pair
    {
        int other = 0; // index in the model's rows
        const ConflictRule *rule = nullptr;
    };
    // Every option row the row of index `index` conflicts with, in the
    // model's order (each with the first rule that refuses the two).
    std::vector<Pair> of(int index) const;

private:
    const PartModel &m_model;
    std::vector<ConflictRule> m_rules;
};
