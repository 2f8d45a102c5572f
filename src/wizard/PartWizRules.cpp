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
    const int lastStep = std::clamp(StepNo, 0, MaxSteps - 1);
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

        for (int i = 0; i <= lastStep; ++i) {
            const WizStep &step = Steps[static_cast<size_t>(i)];
            std::array<int32_t, 11> chosen{step.ListSel, step.Grp0Sel, step.Grp1Sel};
            std::copy(step.ChkSel.cbegin(), step.ChkSel.cend(), chosen.begin() + 3);
            for (size_t k = 0; k < chosen.size(); ++k) {
                const int32_t swRec = chosen[k];
                if (swRec == 0)
                    continue;
                if (!FindSWRec(OptRs, swRec)) {
                    ui().beep();
                    continue;
                }
                // On a typed-entry page the last element holds the typed
                // number, not an option.
                const bool typedEntry = k == 3 + 6 && OptRs.row().kind == RowKind::Typed;
                // A choice the page no longer shows is not ordered.
                const bool counts = shownOnStep(i);
                if (counts && conflict->isFirst(OptRs.row()))
                    first = &OptRs.row();
                if (counts && conflict->isSecond(OptRs.row()))
                    second = &OptRs.row();
                if (first && second) {
                    m_refusal = Refusal{first->swRec, second->swRec, *conflict};
                    const QString message = refusalMessage(*first, *second);
                    fail(WizardFailure::CombinationRefused, message);
                    ui().Msg(message);
                    return true;
                }
                if (typedEntry)
                    break;
            }
        }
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
