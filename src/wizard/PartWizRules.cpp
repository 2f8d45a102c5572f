// Combination refusal rules: option pairs that the catalogue says cannot be
// built together.
#include "wizard/PartWiz.h"

#include "catalogue/Schema.h"
#include "common/Interaction.h"
#include "wizard/Conflicts.h"

// Every rule row names a first option (Switch, SWValue) and, in its group,
// a second one (position, value); the user's choices break the rule when
// both are among them. Only the first broken rule is reported.
bool PartWiz::checkRules(const QString &code, bool greater)
{
    for (const ExtensionRow *rule : part().rules(code)) {
        const auto conflict = ConflictRule::of(*rule, greater ? ConflictKind::Greater : ConflictKind::Equal);
        if (!conflict) {
            // SplitPair says what is wrong with the rule's parameters.
            int16_t row = 0, col = 0;
            QString grp = rule->grp;
            SplitPair(grp, row, col, rule->position);
            continue;
        }
        const OptionRow *first = nullptr;
        const OptionRow *second = nullptr;
        const bool refused = walkChoices([&](int step, int slot) {
            const OptionRow &row = OptRs.row();
            // A choice the page no longer shows is not ordered.
            const bool counts = shownOnStep(step);
            if (counts && conflict->isFirst(row))
                first = &row;
            if (counts && conflict->isSecond(row))
                second = &row;
            if (first && second) {
                m_refusal = Refusal{first->swRec, second->swRec, *conflict};
                const QString message = refusalMessage(*first, *second);
                fail(WizardFailure::CombinationRefused, message);
                ui().Msg(message);
                return ChoiceWalk::Stop;
            }
            return onTypedEntry(slot) ? ChoiceWalk::EndStep : ChoiceWalk::Next;
        });
        if (refused)
            return true;
    }
    return false;
}

bool PartWiz::CheckRefuseIfRowCol()
{
    return checkRules(Schema::RefuseIfRowCol, /*greater=*/false);
}

bool PartWiz::CheckRefuseRowCol()
{
    return checkRules(Schema::RefuseRowColGreater, /*greater=*/true);
}
