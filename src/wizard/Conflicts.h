#pragma once

#include "wizard/PartModel.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>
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
    // The rules that name an option, first or second, by their index in
    // rules(), in order: only these can refuse it with anything.
    std::vector<size_t> naming(const OptionRow &option) const;

    // The first rule of a kind, in the order the refusal at Finish checks
    // them, that two of the `chosen` options break (an option may break
    // a rule with itself), with the options it names: of those met in
    // that order, the last first option and the last second one when both
    // have been met. Only the rules whose first option is chosen are
    // looked at, so the time taken does not grow with the part's rules.
    struct Broken
    {
        const ConflictRule *rule = nullptr;
        const OptionRow *first = nullptr;
        const OptionRow *second = nullptr;
        size_t order = 0; // the rule row's place among its directive's rows
    };
    std::optional<Broken> brokenBy(const std::vector<const OptionRow *> &chosen, ConflictKind kind) const;
    // The rule rows of a kind whose group holds no pair, each with its
    // place among its directive's rows.
    const std::vector<std::pair<size_t, const ExtensionRow *>> &malformed(ConflictKind kind) const
    {
        return m_malformed[static_cast<size_t>(kind)];
    }
    // Whether the part has rule rows of the kind at all.
    bool hasRows(ConflictKind kind) const { return m_rows[static_cast<size_t>(kind)] != 0; }

private:
    const PartModel &m_model;
    std::vector<ConflictRule> m_rules;
    std::vector<size_t> m_order; // of each rule, its row's place among its directive's rows
    std::array<std::vector<std::pair<size_t, const ExtensionRow *>>, 2> m_malformed;
    std::array<size_t, 2> m_rows{};
    // The rules by their first option (position and value) and by their
    // second option's position, in order; the option rows (no directive,
    // none hidden) by position, in the order of their values.
    QHash<std::pair<int16_t, int16_t>, std::vector<size_t>> m_byFirst;
    QHash<int16_t, std::vector<size_t>> m_bySecondPosition;
    QHash<int16_t, std::vector<std::pair<int16_t, int>>> m_optionsAt; // by position: (value, row) sorted
};
