// Combination refusal rules: option pairs that the catalogue says cannot be
// built together.
#include "wizard/PartWiz.h"

#include "catalogue/Schema.h"
#include "common/Interaction.h"
#include "wizard/Conflicts.h"

// Every rule row names a first option (Switch, SWValue) and, in its group,
// a second one (position, value); the user's choices break the rule when
// both are among them. Only the first broken rule is reported; a rule row
// without a pair met before it says what is wrong with its parameters.
bool PartWiz::checkRules(ConflictKind kind)
{
    const Conflicts &rules = conflicts();
    if (!rules.hasRows(kind))
        return false;
    // The choices that count, in the order the result lists them: a choice
    // the page no longer shows is not ordered.
    std::vector<const OptionRow *> chosen;
    walkChoices([&](int step, int slot) {
        if (shownOnStep(step))
            chosen.push_back(&OptRs.row());
        return onTypedEntry(slot) ? ChoiceWalk::EndStep : ChoiceWalk::Next;
    });
    const std::optional<Conflicts::Broken> broken = rules.brokenBy(chosen, kind);
    for (const auto &[order, rule] : rules.malformed(kind)) {
        if (broken && order > broken->order)
            break;
        int16_t row = 0, col = 0;
        QString grp = rule->grp;
        SplitPair(grp, row, col, rule->position);
    }
    if (!broken)
        return false;
    m_refusal = Refusal{broken->first->swRec, broken->second->swRec, *broken->rule};
    const QString message = refusalMessage(*broken->first, *broken->second);
    fail(WizardFailure::CombinationRefused, message);
    ui().Msg(message);
    return true;
}

bool PartWiz::CheckRefuseIfRowCol()
{
    return checkRules(ConflictKind::Equal);
}

bool PartWiz::CheckRefuseRowCol()
{
    return checkRules(ConflictKind::Greater);
}
